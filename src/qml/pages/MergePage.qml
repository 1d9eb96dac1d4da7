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
        Loader {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 24
            active: page.form.goUnionBTHome === page.ctl.objectName
            sourceComponent: MergeButton {
                form: page.form
            }
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
