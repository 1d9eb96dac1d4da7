import QtQuick
import QtQuick.Controls.Basic
import Merko

// A picture button at a row's right edge with its caption just below the picture. The picture
// is 50 units wide; a wider caption widens the button, so that captions side by side stay apart.
// Its caption is its name for the keyboard (Tab, then Enter or Space) and for screen readers.
AbstractButton {
    id: button
    property string picture: ""
    property string caption: ""

    width: Math.max(50, label.implicitWidth + 4)
    padding: 0
    // Reached from the ringed row with Right (CtlList), not with Tab.
    focusPolicy: Qt.NoFocus
    readonly property bool rowAction: true
    text: caption
    Accessible.name: caption
    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    contentItem: Item {
        Picture {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.margins: 4
            width: 50 - 2 * 4
            kind: button.picture
        }
    }
    background: FocusRing {
        shown: button.visualFocus
        inset: 0
    }
    Label {
        id: label
        objectName: "rowButtonCaption"
        textFormat: Text.PlainText
        anchors.bottom: parent.bottom
        anchors.bottomMargin: -16
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: button.caption
        color: "#FF696969"
        font.pointSize: 10
    }
}
