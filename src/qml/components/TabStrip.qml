pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Merko

// The tab strip of the main area: one tab per section, captions from the section pages.
Rectangle {
    id: strip
    required property FormTabControl tabControl
    required property list<FormPage> pages
    signal tabClicked(int index)

    objectName: "mainTabStrip"
    implicitHeight: Theme.tabStripHeight
    color: Theme.card

    Rectangle {
        width: parent.width
        height: 1
        color: Theme.divider
    }

    Row {
        anchors.fill: parent
        anchors.topMargin: 1
        Repeater {
            model: strip.pages
            AbstractButton {
                id: tab
                required property FormPage modelData
                required property int index
                readonly property bool current: index === strip.tabControl.activeIndex

                objectName: "mainTabStripButton"
                width: strip.width / strip.pages.length
                height: parent.height
                text: modelData.text
                visible: modelData.visible
                // Ctrl+1 … Ctrl+5 open the sections too.
                Accessible.name: text
                Keys.onReturnPressed: tab.clicked()
                Keys.onEnterPressed: tab.clicked()

                contentItem: Column {
                    spacing: 2
                    topPadding: 5
                    TabIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        kind: tab.index
                        color: tab.current ? Theme.accent : "#8A96A3"
                    }
                    Label {
                        textFormat: Text.PlainText
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: tab.text
                        font.pointSize: Theme.fontSmall
                        font.bold: tab.current
                        color: tab.current ? Theme.accent : "#6B7785"
                    }
                }
                background: Rectangle {
                    color: tab.pressed ? "#EEF4FD" : "transparent"
                    FocusRing {
                        shown: tab.visualFocus
                        inset: 2
                    }
                }
                onClicked: strip.tabClicked(index)
            }
        }
    }
}
