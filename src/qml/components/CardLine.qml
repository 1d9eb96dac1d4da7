import QtQuick
import QtQuick.Controls.Basic
import Merko

// A line of the instrument card: the row's caption and its value label. A tap on a line with
// a caption asks for the line's explanation.
Rectangle {
    id: line
    required property FormControl ctl
    required property FormControl valueCtl
    property int designHeight: 40
    property bool wrapValue: false
    property alias text: caption.text
    signal tapped(string name)

    objectName: ctl.objectName
    visible: ctl.visible
    width: parent ? parent.width : 0
    // A wrapped value (up to three lines) stands below its caption and the line grows to hold it.
    readonly property real baseHeight: ctl.height > 0 ? ctl.height : designHeight
    height: wrapValue ? Math.max(baseHeight, 8 + caption.height + 4 + value.implicitHeight + 8) : baseHeight
    color: tap.pressed ? "#EEF4FD" : Theme.card

    Label {
        id: caption
        textFormat: Text.PlainText
        anchors.left: parent.left
        anchors.leftMargin: Theme.margin
        anchors.top: line.wrapValue ? parent.top : undefined
        anchors.topMargin: 8
        anchors.verticalCenter: line.wrapValue ? undefined : parent.verticalCenter
        width: line.wrapValue ? parent.width - 2 * Theme.margin : parent.width * 0.55
        text: line.ctl.text
        color: Theme.textDim
        font.pointSize: Theme.fontNormal
        elide: Text.ElideRight
    }
    CtlLabel {
        id: value
        ctl: line.valueCtl
        anchors.right: parent.right
        anchors.rightMargin: Theme.margin
        anchors.left: caption.text === "" ? parent.left : undefined
        anchors.leftMargin: Theme.margin
        anchors.top: line.wrapValue ? caption.bottom : undefined
        anchors.topMargin: 4
        anchors.verticalCenter: line.wrapValue ? undefined : parent.verticalCenter
        width: line.wrapValue ? parent.width - 2 * Theme.margin
                              : (caption.text === "" ? parent.width - 2 * Theme.margin
                                                     : parent.width * 0.45 - 2 * Theme.margin)
        horizontalAlignment: line.wrapValue || caption.text === "" ? Text.AlignLeft : Text.AlignRight
        font.bold: true
        wrapMode: line.wrapValue ? Text.WordWrap : Text.NoWrap
        maximumLineCount: line.wrapValue ? 3 : 1
    }
    Rectangle {
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.leftMargin: Theme.margin
        anchors.right: parent.right
        height: 1
        color: Theme.divider
    }
    TapHandler {
        id: tap
        onTapped: line.tapped(line.ctl.objectName)
    }
}
