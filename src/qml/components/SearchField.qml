import QtQuick
import Merko

// The search field at the top of a list, bound to its search box control.
CtlField {
    id: search
    leftPadding: 34

    // Magnifier glyph.
    Item {
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 16
        height: 16
        Rectangle {
            width: 11
            height: 11
            radius: 5.5
            color: "transparent"
            border.color: "#98A2AD"
            border.width: 2
        }
        Rectangle {
            x: 9
            y: 11
            width: 7
            height: 2
            radius: 1
            rotation: 45
            color: "#98A2AD"
        }
    }
}
