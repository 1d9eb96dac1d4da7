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
            // The loader makes the button in the page's context; qmllint 6.4 cannot see that.
            // qmllint disable unqualified
            sourceComponent: MergeButton {
                form: page.form
            }
            // qmllint enable unqualified
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
