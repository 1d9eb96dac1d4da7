import QtQuick
import QtQuick.Layouts
import Merko

// The transaction history.
PageBase {
    id: page
    ctl: form.TabItem18

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBarBox {
            Layout.fillWidth: true
            title: "ИСТОРИЯ"
            subtitle: "Последние транзакции"
            leftItems: PageButton {
                ctl: page.form.SpeedButton8
                onClicked: page.form.SpeedButton8Click()
            }
            rightItems: PageButton {
                ctl: page.form.SpeedButton14
                forward: true
                onClicked: page.form.SpeedButton14Click()
            }
        }
        CtlList {
            id: list
            ctl: page.form.transLB
            Layout.fillWidth: true
            Layout.fillHeight: true
            delegate: TransactionRow {
                onTapped: shownRow => list.tapRow(shownRow)
                onButtonTapped: transId => page.form.delTransBTClick(transId)
            }
            // The list makes its header in the page's context; qmllint 6.4 cannot see that
            // without ComponentBehavior: Bound, which Qt 6.4 refuses for list headers.
            // qmllint disable unqualified
            header: Column {
                width: list.width
                padding: Theme.margin
                SearchField {
                    ctl: page.form.SearchBox4
                    width: parent.width - 2 * Theme.margin
                }
            }
            // qmllint enable unqualified
        }
    }
}
