import QtQuick
import QtQuick.Controls.Basic
import Merko

// A full-window page: a scrolling form with its action buttons right below its fields, where
// the user's eye already is. A page that must put something after its buttons sets no
// `buttons` and places its own row.
PageBase {
    id: window
    default property alias content: body.data
    property alias buttons: buttonRow.data

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: form.height + 2 * Theme.margin
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {}

        Column {
            id: form
            x: 2 * Theme.margin
            y: Theme.margin
            width: flick.width - 4 * Theme.margin
            spacing: 10

            Column {
                id: body
                width: parent.width
                spacing: 10
            }
            Row {
                id: buttonRow
                anchors.horizontalCenter: parent.horizontalCenter
                topPadding: 6
                spacing: 12
            }
        }
    }
}
