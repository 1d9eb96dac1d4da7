import QtQuick
import QtQuick.Controls.Basic
import Merko

// A page button of a tool bar: its label names where it leads; the arrow shows the direction.
// The menu button shows a glyph only; its name says what it does.
AbstractButton {
    id: button
    required property FormControl ctl
    property bool forward: false
    property string glyph: "" // shown instead of the label (the menu button)

    objectName: ctl.objectName
    text: ctl.text
    visible: ctl.visible
    enabled: ctl.enabled
    implicitHeight: 40
    implicitWidth: Math.max(40, implicitContentWidth + 16)
    hoverEnabled: true
    Accessible.name: glyph !== "" ? "Меню"
                     : /[A-Za-zА-Яа-яЁё0-9]/.test(text) ? text : (forward ? "Вперёд" : "Назад")
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()

    contentItem: Label {
        textFormat: Text.PlainText
        text: button.glyph !== "" ? button.glyph
                                  : (button.forward ? button.text + " ›" : "‹ " + button.text)
        color: "white"
        font.pointSize: button.glyph !== "" ? Theme.fontTitle + 4 : Theme.fontNormal
        font.bold: button.glyph === ""
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 8
        color: button.pressed ? "#40FFFFFF" : (button.hovered ? "#20FFFFFF" : "transparent")
        FocusRing {
            shown: button.visualFocus
            inset: 1
        }
    }
}
