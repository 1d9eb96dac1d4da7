pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Merko

// The profile section: its pages sit in the panel Panel_Ext_Data and show no page dots. Once
// the developer pages are shown, a tab strip on top lists the visible pages.
PageBase {
    id: section
    readonly property FormTabControl inner: form.TabControl5
    readonly property FormControl panel: form.Panel_Ext_Data
    readonly property list<FormPage> pages: [form.profileTab, form.aboutTab, form.AdminTab, form.debugTab,
                                              form.custTab, form.systemTab, form.system2]

    ctl: form.TabItem7

    Item {
        objectName: "Panel_Ext_Data"
        anchors.fill: parent
        visible: section.panel.visible

        TabBar {
            id: devStrip
            visible: section.inner.showTabs
            width: parent.width
            height: visible ? implicitHeight : 0
            currentIndex: -1
            Repeater {
                model: section.pages
                TabButton {
                    required property FormPage modelData
                    required property int index
                    visible: modelData.visible
                    width: visible ? implicitWidth : 0
                    text: modelData.objectName
                    checked: section.inner.activeIndex === index
                    font.pointSize: Theme.fontSmall
                    onClicked: section.inner.select(index)
                }
            }
        }
        PageRow {
            anchors.top: devStrip.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            tabControl: section.inner
            swipeEnabled: true
            onSwiped: left => section.form.swipe(section.inner.objectName, left)

            ProfilePage { form: section.form }
            AboutPage { form: section.form }
            AdminPage { form: section.form }
            DebugPage { form: section.form }
            CustomerPage { form: section.form }
            SystemPage { form: section.form }
            MergePage { form: section.form }
        }
    }
}
