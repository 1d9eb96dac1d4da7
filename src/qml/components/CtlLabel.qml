import QtQuick
import QtQuick.Controls.Basic
import Merko

// A label showing a control's text; a colour set on the control overrides the design colour.
Label {
    required property FormControl ctl
    property color designColor: Theme.text
    // The text holds money: its amounts (`amount`: the whole text is one) drawn as dots in
    // discreet mode.
    property bool amounts: false
    property bool amount: false

    objectName: ctl.objectName
    text: amounts || amount ? Theme.shown(ctl.text, amount) : ctl.text
    // Server text: shown as typed, never read as markup.
    textFormat: Text.PlainText
    visible: ctl.visible
    color: ctl.color.valid ? ctl.color : designColor
    font.pointSize: Theme.fontNormal
    elide: Text.ElideRight
}
