import QtQuick
import QtQuick.Controls.Basic
import Merko

// An edit bound to a control: it shows the control's text and prompt and writes typing back.
TextField {
    id: field
    required property FormControl ctl

    objectName: ctl.objectName
    text: ctl.text
    placeholderText: ctl.prompt
    visible: ctl.visible
    enabled: ctl.enabled
    font.pointSize: Theme.fontNormal
    color: Theme.text
    placeholderTextColor: "#98A2AD"
    selectByMouse: true
    implicitHeight: 40
    onTextEdited: ctl.text = text

    // Its border shows the keyboard; the page scrolls it into sight.
    FocusRing {
        shown: field.activeFocus
        drawn: false
    }

    background: Rectangle {
        radius: 8
        color: field.readOnly ? "#F4F6F9" : "white"
        border.color: field.activeFocus && !field.readOnly ? Theme.accent : Theme.divider
        border.width: field.activeFocus && !field.readOnly ? 2 : 1
    }
}
