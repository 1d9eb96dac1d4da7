import QtQuick
import QtQuick.Layouts
import Merko

// Developer page: where the merge button is parked while no portfolio row holds it.
PageBase {
    id: page
    ctl: form.system2

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBarBox {
            Layout.fillWidth: true
            title: "SYSTEM 2"
        }
        CaptionButton {
            ctl: page.form.goUnionBT
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 24
            fill: Theme.orange
            onClicked: page.form.goUnionBTClick()
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
