import QtQuick
import QtQuick.Controls.Basic
import Merko

// A read-only multi-line text bound to a memo control. It is plain text in a flickable, not
// an editor, so a drag over it scrolls it or swipes the pages instead of starting a selection.
// A memo that may grow large sets `live` only while it is on screen: until then its text is
// not laid out at all.
Flickable {
    id: memo
    required property FormMemo ctl
    property bool live: true
    readonly property alias text: body.text

    objectName: ctl.objectName
    visible: ctl.visible
    clip: true
    contentWidth: width
    contentHeight: body.implicitHeight
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    ScrollIndicator.vertical: ScrollIndicator {}

    Rectangle {
        anchors.fill: parent
        parent: memo
        z: -1
        color: Theme.card
        radius: 8
        border.color: Theme.divider
    }

    Text {
        id: body
        width: memo.width
        padding: 10
        text: memo.live ? memo.ctl.text : ""
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        font.pointSize: Theme.fontNormal
        color: Theme.text
    }
}
