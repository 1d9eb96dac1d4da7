import QtQuick
import QtQuick.Layouts
import Merko

// The transaction history.
PageBase {
    id: page
    name: "TabItem18"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBarBox {
            Layout.fillWidth: true
            title: "ИСТОРИЯ"
            subtitle: "Последние транзакции"
            leftItems: PageButton {
                ctl: page.c("SpeedButton8")
                onClicked: page.form.SpeedButton8Click()
            }
            rightItems: PageButton {
                ctl: page.c("SpeedButton14")
                forward: true
                onClicked: page.form.SpeedButton14Click()
            }
        }
        CtlList {
            id: list
            ctl: page.c("transLB")
            Layout.fillWidth: true
            Layout.fillHeight: true
            header: Column {
                width: list.width
                padding: Theme.margin
                SearchField {
                    ctl: page.c("SearchBox4")
                    width: parent.width - 2 * Theme.margin
                }
            }
        }
    }
}
