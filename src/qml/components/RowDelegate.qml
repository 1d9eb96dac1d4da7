import QtQuick
import QtQuick.Controls.Basic
import Merko

// A plain list row showing the row's text; lists with their own row layout replace it.
ItemDelegate {
    id: row
    required property var model
    required property int index

    width: ListView.view ? ListView.view.width : implicitWidth
    text: String(model.text ?? "")
    font.pointSize: Theme.fontNormal
    background: Rectangle {
        color: row.pressed ? "#EEF4FD" : Theme.card
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.divider
        }
    }
}
