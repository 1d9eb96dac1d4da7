import QtQuick
import QtQuick.Layouts
import Merko

// The explanation of one card line.
PageBase {
    id: page
    ctl: form.TabItem9

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBarBox {
            Layout.fillWidth: true
            titleCtl: page.form.Label35
            subtitle: "Выберите нужный пункт из описания KVIT"
            leftItems: PageButton {
                ctl: page.form.SpeedButton6
                onClicked: page.form.SpeedButton6Click()
            }
        }
        CtlMemo {
            ctl: page.form.Memo2
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: Theme.margin
        }
    }
}
