import QtQuick
import QtQuick.Controls.Basic
import Merko

// A multi-line text bound to a memo control.
Flickable {
    id: memo
    required property var ctl
    property bool readOnly: true
    readonly property alias text: area.text

    objectName: ctl.objectName
    visible: ctl.visible
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollIndicator.vertical: ScrollIndicator {}

    TextArea.flickable: TextArea {
        id: area
        text: memo.ctl.text
        readOnly: memo.readOnly
        wrapMode: TextArea.Wrap
        selectByMouse: true
        font.pointSize: Theme.fontNormal
        color: Theme.text
        background: Rectangle {
            color: Theme.card
            radius: 8
            border.color: Theme.divider
        }
    }
}
