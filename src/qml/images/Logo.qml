import QtQuick
import QtQuick.Controls.Basic

// The product logo: a rounded tile with the letter M.
Rectangle {
    implicitWidth: 72
    implicitHeight: 72
    radius: 18
    gradient: Gradient {
        GradientStop { position: 0; color: "#2A86E8" }
        GradientStop { position: 1; color: "#20A060" }
    }
    Label {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: "M"
        color: "white"
        font.pointSize: parent.height * 0.42
        font.bold: true
    }
}
