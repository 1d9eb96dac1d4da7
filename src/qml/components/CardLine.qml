import QtQuick
import QtQuick.Controls.Basic
import Merko

// A line of the instrument card: the row's caption and its value label. A tap on a line with
// a caption asks for the line's explanation.
Pressable {
    id: line
    required property FormControl ctl
    required property FormControl valueCtl
    property int designHeight: 40
    property bool wrapValue: false
    property bool amounts: false // the value holds money (hidden in discreet mode)
    property alias text: caption.text
    signal tapped(string name)

    objectName: ctl.objectName
    visible: ctl.visible
    width: parent ? parent.width : 0
    // Values wrap rather than being cut, and the line grows to hold them: beside the caption,
    // or below it for a line of running text (`wrapValue`).
    readonly property real baseHeight: ctl.height > 0 ? ctl.height : designHeight
    readonly property real inner: width - 2 * Theme.margin
    height: wrapValue ? Math.max(baseHeight, 8 + caption.height + 4 + value.height + 8)
                      : Math.max(baseHeight, Math.max(caption.height, value.height) + 16)
    color: pressed ? "#EEF4FD" : Theme.card
    // A line with a caption explains itself on a tap, on Enter or Space once Tab has reached it;
    // a line without one explains nothing.
    acting: caption.text !== ""
    name: caption.text !== "" ? caption.text + " " + value.text : value.text
    ringInset: 2
    ringRadius: 4
    onActivated: line.tapped(line.ctl.objectName)

    Label {
        id: caption
        textFormat: Text.PlainText
        anchors.left: parent.left
        anchors.leftMargin: Theme.margin
        anchors.top: line.wrapValue ? parent.top : undefined
        anchors.topMargin: 8
        anchors.verticalCenter: line.wrapValue ? undefined : parent.verticalCenter
        width: line.wrapValue ? line.inner : Math.min(implicitWidth, line.inner * 0.6)
        text: line.ctl.text
        color: Theme.textDim
        font.pointSize: Theme.fontNormal
        wrapMode: Text.Wrap
    }
    CtlLabel {
        id: value
        ctl: line.valueCtl
        amounts: line.amounts
        anchors.right: parent.right
        anchors.rightMargin: Theme.margin
        anchors.top: line.wrapValue ? caption.bottom : undefined
        anchors.topMargin: 4
        anchors.verticalCenter: line.wrapValue ? undefined : parent.verticalCenter
        width: line.wrapValue || caption.text === "" ? line.inner : line.inner - caption.width - 12
        horizontalAlignment: line.wrapValue || caption.text === "" ? Text.AlignLeft : Text.AlignRight
        font.bold: true
        wrapMode: Text.Wrap
        elide: Text.ElideNone
    }
    Rectangle {
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.leftMargin: Theme.margin
        anchors.right: parent.right
        height: 1
        color: Theme.divider
    }
}
