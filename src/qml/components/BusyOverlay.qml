import QtQuick
import QtQuick.Controls.Basic
import Merko

// Shown while a command posts: it dims the window and swallows input until the reply is in.
Popup {
    objectName: "busyOverlay"
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.NoAutoClose
    padding: 16
    background: Rectangle {
        radius: 14
        color: Theme.card
    }
    contentItem: BusyIndicator {
        running: true
    }
}
