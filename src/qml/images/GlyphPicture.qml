import QtQuick
import QtQuick.Controls.Basic

// A white sign on a coloured disc: the transaction kinds.
Item {
    id: picture
    property color fill: "transparent"
    property string glyph: ""

    Rectangle {
        id: disc
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height)
        height: width
        radius: width / 2
        color: picture.fill
        Label {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: picture.glyph
            color: "white"
            font.pointSize: Math.max(6, disc.width * 0.36)
            font.bold: true
        }
    }
}
