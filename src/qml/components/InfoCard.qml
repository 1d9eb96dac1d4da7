import QtQuick
import QtQuick.Controls.Basic
import Merko

// A white card bound to a control (a fixed list header); its title is the control's text.
Item {
    id: card
    required property FormControl ctl
    property alias text: title.text
    default property alias content: body.data

    objectName: ctl.objectName
    visible: ctl.visible
    implicitHeight: frame.height + 10

    Rectangle {
        id: frame
        x: Theme.margin
        y: 8
        width: card.width - 2 * Theme.margin
        height: column.height + 20
        radius: Theme.radius
        color: Theme.card
        border.color: Theme.divider

        Column {
            id: column
            x: 14
            y: 10
            width: frame.width - 28
            spacing: 6

            Label {
                id: title
                textFormat: Text.PlainText
                width: parent.width
                text: card.ctl.text
                visible: text !== ""
                color: Theme.accentDark
                font.pointSize: Theme.fontNormal
                font.bold: true
            }
            Column {
                id: body
                width: parent.width
                spacing: 4
            }
        }
    }
}
