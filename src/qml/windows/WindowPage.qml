import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Merko

// A full-window page: a scrolling form with its action buttons fixed at the bottom.
PageBase {
    id: window
    default property alias content: body.data
    property alias buttons: buttonRow.data

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            id: flick
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: body.height + 2 * Theme.margin
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollIndicator.vertical: ScrollIndicator {}

            Column {
                id: body
                x: 2 * Theme.margin
                y: Theme.margin
                width: flick.width - 4 * Theme.margin
                spacing: 10
            }
        }
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 72
            color: Theme.card
            Rectangle {
                width: parent.width
                height: 1
                color: Theme.divider
            }
            Row {
                id: buttonRow
                anchors.centerIn: parent
                spacing: 12
            }
        }
    }
}
