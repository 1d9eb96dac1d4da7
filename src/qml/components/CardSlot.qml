import QtQuick
import Merko

// A card row that holds a control of its own (an edit, a button) or nothing (a spacer).
Rectangle {
    id: slot
    required property FormControl ctl
    property int designHeight: 44
    default property alias content: holder.data

    objectName: ctl.objectName
    visible: ctl.visible
    width: parent ? parent.width : 0
    height: ctl.height > 0 ? ctl.height : designHeight
    color: Theme.card

    Item {
        id: holder
        anchors.fill: parent
        anchors.leftMargin: Theme.margin
        anchors.rightMargin: Theme.margin
        anchors.topMargin: 4
        anchors.bottomMargin: 4
    }
}
