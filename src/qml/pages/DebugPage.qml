import QtQuick
import QtQuick.Layouts
import Merko

// Developer page: the debug memo.
PageBase {
    id: page
    readonly property FormTabControl mainTab: form.mainTab
    readonly property FormTabControl profileTabs: form.TabControl5
    // The memo keeps every raw reply; its text is laid out only while this page is on screen.
    readonly property bool onScreen: ctl.visible && mainTab.visible && mainTab.activeName === "TabItem7"
                                     && profileTabs.activeName === "debugTab"

    ctl: form.debugTab

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBarBox {
            Layout.fillWidth: true
            title: "DEBUG"
        }
        CtlMemo {
            ctl: page.form.Memo1
            live: page.onScreen
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: Theme.margin
        }
    }
}
