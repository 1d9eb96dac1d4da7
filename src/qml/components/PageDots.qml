pragma ComponentBehavior: Bound

import QtQuick
import Merko

// One dot per visible page of a tab control; the active page's dot is filled.
Rectangle {
    id: dots
    required property FormTabControl tabControl

    visible: tabControl.visiblePageCount > 1
    implicitWidth: row.implicitWidth + 14
    implicitHeight: 14
    radius: 7
    color: "#B0FFFFFF"

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Repeater {
            model: dots.tabControl.visiblePageCount
            Rectangle {
                required property int index
                width: 7
                height: 7
                radius: 3.5
                color: index === dots.tabControl.visibleActiveIndex ? Theme.accent : "#AEB9C5"
            }
        }
    }
}
