pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Merko

// One money transaction of the history or the approval list: the currency icon, four lines and,
// on a pending transaction, its buttons. Both lists share this layout; the line sizes differ per
// list (the properties below, which each page sets). Layout only: every text, colour and button
// comes computed with the row.
ItemDelegate {
    id: row
    required property int index
    required property int transId
    required property string currency
    required property string line1
    required property string line2
    required property string line3
    required property string line4
    required property color line1Color
    required property bool pending
    required property string buttonPicture
    required property string buttonCaption
    required property string rejectCaption
    required property int rowHeight

    // Per list (the history's values by default): heights and font sizes of the four lines, and
    // whether the last one wraps.
    property list<real> lineHeights: [23, 15, 15, 15]
    property list<real> fontSizes: [18, 11, 11, 11]
    property bool lastLineWraps: false

    signal tapped(int shownRow)

    // Read out by screen readers: the amount and what the transaction is, money hidden as on screen.
    Accessible.name: Theme.shown(line1) + (line2 !== "" ? ". " + line2 : "")
    signal buttonTapped(int transId)
    signal rejectTapped(int transId)

    // The row grows when its lines need more than the design height; the icon and buttons
    // keep their size, centred in the extra room.
    readonly property real grown: Math.max(0, lines.height + 1 - rowHeight)

    width: ListView.view ? ListView.view.width : implicitWidth
    // The list walks its rows with the arrow keys; Tab goes past them to the buttons they hold.
    focusPolicy: Qt.NoFocus
    height: rowHeight + grown
    padding: 0
    onClicked: tapped(index)

    // Alternating backgrounds, counted over the rows on show.
    background: Rectangle {
        color: row.pressed ? "#EEF4FD" : (row.index % 2 ? "#F2F5F9" : Theme.card)
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Theme.divider
        }
    }

    contentItem: Item {}
    Item {
        anchors.fill: parent

        Picture {
            objectName: "currencyIcon"
            x: 6
            anchors.verticalCenter: parent.verticalCenter
            width: 38
            height: 38
            kind: row.currency
        }

        Column {
            id: lines
            // The row's left padding holds the icon.
            anchors.left: parent.left
            anchors.leftMargin: 50 + 5
            anchors.right: buttons.left
            anchors.rightMargin: 3

            Repeater {
                model: 4
                Label {
                    required property int index
                    readonly property bool last: index === 3
                    textFormat: Text.PlainText
                    width: lines.width
                    height: Math.max(row.lineHeights[index], implicitHeight)
                    verticalAlignment: Text.AlignVCenter
                    text: Theme.shown([row.line1, row.line2, row.line3, row.line4][index])
                    color: index === 0 ? row.line1Color : "#FF696969"
                    font.pointSize: row.fontSizes[index]
                    font.bold: index === 0
                    wrapMode: last && row.lastLineWraps ? Text.WordWrap : Text.NoWrap
                    // A one-line text longer than the row is set smaller before it is cut.
                    fontSizeMode: wrapMode === Text.NoWrap ? Text.HorizontalFit : Text.FixedSize
                    minimumPointSize: Math.round(row.fontSizes[index] * 0.8)
                    elide: Text.ElideRight
                    // The wrapping line shows whole; the row grows to hold it.
                    maximumLineCount: last && row.lastLineWraps ? 1000 : 1
                }
            }
        }

        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 2
            y: 5 + row.grown / 2
            height: row.rowHeight - 5 - 18
            spacing: 6

            RowButton {
                objectName: "rejectButton"
                visible: row.rejectCaption !== ""
                height: parent.height
                picture: "delete"
                caption: row.rejectCaption
                onClicked: row.rejectTapped(row.transId)
            }
            RowButton {
                objectName: "transButton"
                visible: row.pending
                height: parent.height
                picture: row.buttonPicture
                caption: row.buttonCaption
                onClicked: row.buttonTapped(row.transId)
            }
        }
    }
}
