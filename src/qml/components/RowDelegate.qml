import QtQuick
import QtQuick.Controls.Basic
import Merko

// A plain list row showing the row's text; lists with their own row layout replace it.
ItemDelegate {
    id: row
    required property var model
    required property int index

    width: ListView.view ? ListView.view.width : implicitWidth
    // The list walks its rows with the arrow keys; Tab goes past them to the buttons they hold.
    focusPolicy: Qt.NoFocus
    text: String(model.text ?? "")
    font.pointSize: Theme.fontNormal
    // The row's text comes from the server: shown as typed, never read as markup.
    contentItem: Label {
        textFormat: Text.PlainText
        text: row.text
        font: row.font
        color: Theme.text
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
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
