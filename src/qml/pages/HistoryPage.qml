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
            header: Column {
                width: list.width
                padding: Theme.margin
                SearchField {
                    ctl: page.form.SearchBox4
                    width: parent.width - 2 * Theme.margin
                }
            }
        }
    }
}
