import QtQuick
import QtQuick.Controls.Basic
import Merko

// A group header of a card-like list.
Rectangle {
    id: header
    required property FormControl ctl
    property alias text: label.text
    default property alias extra: extraSlot.data

    objectName: ctl.objectName
    visible: ctl.visible
    width: parent ? parent.width : 0
    height: ctl.height > 0 ? ctl.height : 34
    color: Theme.background

    Label {
        id: label
        textFormat: Text.PlainText
        anchors.left: parent.left
        anchors.leftMargin: Theme.margin
        anchors.right: extraSlot.left
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 6
        text: header.ctl.text
        color: Theme.accentDark
        font.pointSize: Theme.fontSmall + 1
        font.bold: true
        elide: Text.ElideRight
    }
    Row {
        id: extraSlot
        anchors.right: parent.right
        anchors.rightMargin: Theme.margin
        anchors.verticalCenter: parent.verticalCenter
    }
}
