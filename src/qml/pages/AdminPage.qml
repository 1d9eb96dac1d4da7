import QtQuick
import QtQuick.Layouts
import Merko

// Transactions awaiting an administrator's approval.
PageBase {
    id: page
    ctl: form.AdminTab

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBarBox {
            Layout.fillWidth: true
            title: "Admin"
            leftItems: PageButton {
                ctl: page.form.SpeedButton18
                onClicked: page.form.SpeedButton18Click()
            }
            rightItems: PageButton {
                ctl: page.form.SpeedButton19
                forward: true
                onClicked: page.form.SpeedButton19Click()
            }
        }
        CtlList {
            id: list
            ctl: page.form.admTransLB
            Layout.fillWidth: true
            Layout.fillHeight: true
            delegate: TransactionRow {
                lineHeights: [18, 12, 12, 24]
                fontSizes: [14, 9, 9, 9]
                lastLineWraps: true
                onTapped: shownRow => list.tapRow(shownRow)
                onButtonTapped: transId => page.form.okAdmTransBTClick(transId)
                onRejectTapped: transId => page.form.rejectAdmTransBTClick(transId)
            }
            // The list makes its header in the page's context; qmllint 6.4 cannot see that
            // without ComponentBehavior: Bound, which Qt 6.4 refuses for list headers.
            // qmllint disable unqualified
            header: Column {
                width: list.width
                padding: Theme.margin
                SearchField {
                    ctl: page.form.SearchBox5
                    width: parent.width - 2 * Theme.margin
                }
            }
            // qmllint enable unqualified
        }
    }
}
