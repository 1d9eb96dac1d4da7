import QtQuick
import QtQuick.Layouts
import Merko

// The feed of company and service messages.
PageBase {
    id: page
    name: "TabItem11"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBarBox {
            Layout.fillWidth: true
            title: "ЛЕНТА"
            subtitle: "Сообщения компаний и сервиса"
            leftItems: PageButton {
                ctl: page.c("SpeedButton3")
                onClicked: page.form.SpeedButton3Click()
            }
            rightItems: PageButton {
                ctl: page.c("SpeedButton15")
                forward: true
                onClicked: page.form.SpeedButton15Click()
            }
        }
        CtlList {
            id: list
            ctl: page.c("forumLB")
            Layout.fillWidth: true
            Layout.fillHeight: true
            onRowClicked: index => page.run("forumLBItemClick", index)
            header: Column {
                width: list.width
                padding: Theme.margin
                SearchField {
                    ctl: page.c("SearchBox3")
                    width: parent.width - 2 * Theme.margin
                }
            }
        }
    }
}
