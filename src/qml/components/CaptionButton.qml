import QtQuick
import QtQuick.Controls.Basic
import Merko

// A rounded button showing a control's text; the rounded shape is a named control of its own
// where the screen has one. A small second line may show a fixed text or another control.
// Reached with Tab, it shows a ring; Enter or Space presses it.
AbstractButton {
    id: button
    required property FormControl ctl
    property string shapeName: ""
    property FormControl sublineCtl: null
    property string subline: ""
    property color fill: Theme.accent
    property color hoverFill: Qt.lighter(fill, 1.07)
    property color ink: "white"
    property bool outlined: false
    readonly property bool hasSubline: sublineCtl !== null || subline !== ""

    objectName: ctl.objectName
    text: ctl.text
    visible: ctl.visible
    enabled: ctl.enabled
    hoverEnabled: true
    implicitHeight: hasSubline ? 52 : 44
    implicitWidth: Math.max(120, implicitContentWidth + 24)
    topPadding: 4
    bottomPadding: 4
    leftPadding: 10
    rightPadding: 10
    Accessible.name: text
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()

    background: Rectangle {
        objectName: button.shapeName
        radius: Theme.radius
        color: button.outlined ? (button.pressed ? "#EAF2FD" : "white")
                               : (button.pressed ? Qt.darker(button.fill, 1.15)
                                                 : button.hovered ? button.hoverFill : button.fill)
        border.color: button.outlined ? button.fill : "transparent"
        border.width: button.outlined ? 1.5 : 0
        opacity: button.enabled ? 1 : 0.5
        FocusRing {
            shown: button.visualFocus
            radius: Theme.radius + 3
        }
    }

    // The caption in the middle, the second line at the bottom. Made at once, not deferred:
    // its size follows the caption it names.
    contentItem: Item { // qmllint disable deferred-property-id
        implicitWidth: caption.implicitWidth
        implicitHeight: caption.implicitHeight

        Label {
            id: caption
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: button.hasSubline ? -7 : 0
            width: parent.width
            text: button.text
            color: button.outlined ? button.fill : button.ink
            font.pointSize: Theme.fontNormal
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: button.hasSubline ? 1 : 2
            elide: Text.ElideRight
        }
        Label {
            textFormat: Text.PlainText
            anchors.bottom: parent.bottom
            width: parent.width
            objectName: button.sublineCtl ? button.sublineCtl.objectName : ""
            text: button.sublineCtl ? button.sublineCtl.text : button.subline
            visible: button.sublineCtl ? button.sublineCtl.visible : button.subline !== ""
            color: button.outlined ? button.fill : button.ink
            opacity: 0.9
            font.pointSize: 9
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideMiddle
        }
    }
}
