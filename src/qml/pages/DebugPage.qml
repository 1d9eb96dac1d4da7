import QtQuick
import QtQuick.Layouts
import Merko

// Developer page: the debug memo.
PageBase {
    id: page
    readonly property var mainTab: c("mainTab")
    readonly property var profileTabs: c("TabControl5")
    // The memo keeps every raw reply; its text is laid out only while this page is on screen.
    readonly property bool onScreen: ctl.visible && mainTab.visible && mainTab.activeName === "TabItem7"
                                     && profileTabs.activeName === "debugTab"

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
            live: page.onScreen
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: Theme.margin
        }
    }
}
