import QtQuick
import Merko

// The ring around what the keyboard acts on: Enter or Space presses it. Drawn just outside its
// parent, over everything the parent shows.
Rectangle {
    property bool shown: false
    property real inset: -3

    anchors.fill: parent
    anchors.margins: inset
    visible: shown
    z: 100
    radius: 8
    color: "transparent"
    border.color: Theme.focusRing
    border.width: 2
}
