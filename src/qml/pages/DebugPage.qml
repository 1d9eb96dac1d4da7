import QtQuick
import QtQuick.Layouts
import Merko

// Developer page: the debug memo.
PageBase {
    id: page
    name: "debugTab"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBarBox {
            Layout.fillWidth: true
            title: "DEBUG"
        }
        CtlMemo {
            ctl: page.c("Memo1")
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: Theme.margin
        }
    }
}
