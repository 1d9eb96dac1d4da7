pragma ComponentBehavior: Bound

import QtQuick

// Icons of the five sections, drawn from plain shapes: rating bars, portfolio case, account
// card, feed bubble, profile figure.
Item {
    id: icon
    property int kind: 0
    property color color: "#8A96A3"

    implicitWidth: 24
    implicitHeight: 22

    // Rating: three rising bars.
    Row {
        visible: icon.kind === 0
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 3
        Repeater {
            model: [9, 15, 21]
            Rectangle {
                required property int modelData
                anchors.bottom: parent.bottom
                width: 5
                height: modelData
                radius: 1.5
                color: icon.color
            }
        }
    }
    // Portfolio: a case with a handle.
    Item {
        visible: icon.kind === 1
        anchors.fill: parent
        Rectangle {
            x: 8; y: 1; width: 8; height: 6; radius: 2
            color: "transparent"; border.color: icon.color; border.width: 2
        }
        Rectangle { x: 1; y: 6; width: 22; height: 15; radius: 3; color: icon.color }
        Rectangle { x: 1; y: 12; width: 22; height: 1.5; color: "white" }
    }
    // Accounts: a payment card.
    Item {
        visible: icon.kind === 2
        anchors.fill: parent
        Rectangle { x: 1; y: 3; width: 22; height: 16; radius: 3; color: icon.color }
        Rectangle { x: 1; y: 7; width: 22; height: 3; color: "white" }
        Rectangle { x: 4; y: 13; width: 7; height: 2.5; radius: 1; color: "white" }
    }
    // Feed: a speech bubble.
    Item {
        visible: icon.kind === 3
        anchors.fill: parent
        Rectangle { x: 1; y: 1; width: 22; height: 15; radius: 5; color: icon.color }
        Rectangle { x: 5; y: 12; width: 8; height: 8; rotation: 45; color: icon.color }
        Rectangle { x: 6; y: 6; width: 12; height: 2; radius: 1; color: "white" }
        Rectangle { x: 6; y: 10; width: 8; height: 2; radius: 1; color: "white" }
    }
    // Profile: head and shoulders.
    Item {
        visible: icon.kind === 4
        anchors.fill: parent
        Rectangle { x: 7; y: 0; width: 10; height: 10; radius: 5; color: icon.color }
        Rectangle { x: 2; y: 12; width: 20; height: 16; radius: 8; color: icon.color }
        clip: true
    }
}
