pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Merko

// One money account: five lines of text and, at the right end, the deposit, withdrawal and
// conversion buttons. Each button hands over the account's currency code, available amount,
// abbreviation and exact amount text; a row that could not be read whole has them greyed.
// Layout only; a tap on the row outside the buttons does nothing.
ItemDelegate {
    id: row
    required property int index
    required property int currency
    required property real ready
    required property string abbreviation
    required property string readyText
    required property bool actionsEnabled
    required property string line1
    required property string line2
    required property string line3
    required property string line4
    required property string line5

    signal tapped(int shownRow)
    signal depositTapped(int tag, real tagFloat, string tagString, string readyText)
    signal withdrawalTapped(int tag, real tagFloat, string tagString, string readyText)
    signal conversionTapped(int tag, real tagFloat, string tagString, string readyText)

    // Read out by screen readers: the balance and the account, money hidden as on screen.
    Accessible.name: Theme.shown(line1) + (line2 !== "" ? ". " + line2 : "")

    // One button: a 50-unit picture, 16 below the row's top and 15 above its bottom, with its
    // caption along the bottom edge.
    component AccountButton: AbstractButton {
        id: button
        property alias caption: label.text
        // The picture goes in here.
        default property alias picture: holder.data
        signal tapped()
        width: 50
        y: 16
        height: 85 - 16 - 15
        padding: 0
        enabled: row.actionsEnabled
        opacity: enabled ? 1 : 0.3
        // Reached from the ringed row with Right (CtlList), not with Tab.
        focusPolicy: Qt.NoFocus
        readonly property bool rowAction: true
        // Named with the account it acts on: "Внести RUR".
        Accessible.name: caption + " " + row.abbreviation
        onClicked: button.tapped()
        Keys.onReturnPressed: button.clicked()
        Keys.onEnterPressed: button.clicked()
        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
        contentItem: Item { // qmllint disable deferred-property-id
            id: holder
        }
        background: FocusRing {
            shown: button.visualFocus
            inset: -2
        }
        bottomPadding: 8
        Label {
            id: label
            textFormat: Text.PlainText
            y: button.height + 14 - height
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            color: "#FF696969"
            font.pointSize: 10
        }
    }

    // The row grows when its lines need more than the design height; the buttons keep their
    // size, centred in the extra room.
    readonly property real grown: Math.max(0, lines.height + 1 - 85)

    width: ListView.view ? ListView.view.width : implicitWidth
    // The list walks its rows with the arrow keys; Tab goes past them to the buttons they hold.
    focusPolicy: Qt.NoFocus
    height: 85 + grown
    padding: 0
    leftPadding: 17
    onClicked: tapped(index)

    background: Rectangle {
        color: row.pressed ? "#EEF4FD" : Theme.card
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
        anchors.leftMargin: row.leftPadding

        Column {
            id: lines
            anchors.left: parent.left
            anchors.leftMargin: 5
            anchors.right: deposit.left
            anchors.rightMargin: 3
            Repeater {
                model: [
                    { text: row.line1, height: 23, size: 18, bold: true, color: "#FF4169E1" },
                    { text: row.line2, height: 15, size: 11, bold: false, color: "#FF4169E1" },
                    { text: row.line3, height: 15, size: 11, bold: false, color: "#FF696969" },
                    { text: row.line4, height: 15, size: 11, bold: false, color: "#FF006400" },
                    { text: row.line5, height: 15, size: 11, bold: false, color: "#FFFF0000" }
                ]
                Label {
                    required property var modelData
                    textFormat: Text.PlainText
                    width: parent.width
                    height: Math.max(modelData.height, implicitHeight)
                    verticalAlignment: Text.AlignVCenter
                    text: Theme.shown(modelData.text)
                    color: modelData.color
                    font.pointSize: modelData.size
                    font.bold: modelData.bold
                    // One line: a text longer than the row is set smaller before it is cut.
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: modelData.bold ? 14 : 9
                    elide: Text.ElideRight
                }
            }
        }

        AccountButton {
            id: deposit
            y: 16 + row.grown / 2
            objectName: "inBT"
            anchors.right: withdrawal.left
            anchors.rightMargin: 5
            caption: "Внести"
            TrayPicture { anchors.fill: parent }
            onTapped: row.depositTapped(row.currency, row.ready, row.abbreviation, row.readyText)
        }
        AccountButton {
            id: withdrawal
            y: 16 + row.grown / 2
            objectName: "outBT"
            anchors.right: conversion.left
            anchors.rightMargin: 4
            caption: "Вывод"
            TrayPicture { anchors.fill: parent; outgoing: true }
            onTapped: row.withdrawalTapped(row.currency, row.ready, row.abbreviation, row.readyText)
        }
        // Always the outermost on the right.
        AccountButton {
            id: conversion
            y: 16 + row.grown / 2
            objectName: "convBT"
            anchors.right: parent.right
            anchors.rightMargin: 1
            caption: "Обмен"
            ConvertPicture { anchors.fill: parent }
            onTapped: row.conversionTapped(row.currency, row.ready, row.abbreviation, row.readyText)
        }
    }
}
