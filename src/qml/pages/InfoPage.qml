import QtQuick
import QtQuick.Layouts
import Merko

// The explanation of one card line.
PageBase {
    id: page
    name: "TabItem9"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBarBox {
            Layout.fillWidth: true
            titleCtl: page.c("Label35")
            subtitle: "Выберите нужный пункт из описания KVIT"
            leftItems: PageButton {
                ctl: page.c("SpeedButton6")
                onClicked: page.form.SpeedButton6Click()
            }
        }
        CtlMemo {
            ctl: page.c("Memo2")
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: Theme.margin
        }
    }
}
