import QtQuick
import QtQuick.Controls.Basic

// The status picture of an instrument row: a square tile with the aggregator letters, the type
// badge along its lower part and the instrument number across its top. Every colour and text
// comes computed with the row; an unknown aggregator type or status leaves the tile out while
// the number and badge still show.
Item {
    id: tile
    property bool tileShown: false
    property string letters: ""
    property color tileColor: "transparent"
    property color letterColor: "transparent"
    property string badgeText: ""
    property color badgeColor: "transparent"
    property color badgeTextColor: "white"
    property int number: 0
    // Per list: how far the badge stands above the bottom and the number below the top.
    property real badgeBottom: 5
    property real numberTop: 0

    implicitWidth: 50
    implicitHeight: 50

    // The tile reaches from the number's line down to the badge's bottom edge, so both stand on it.
    Rectangle {
        objectName: "tileFace"
        y: tile.numberTop
        width: parent.width
        height: parent.height - tile.numberTop - tile.badgeBottom
        radius: 4
        visible: tile.tileShown
        color: tile.tileColor

        // The letters fill the room between the number and the badge, smaller where it is short.
        Label {
            objectName: "tileLetters"
            textFormat: Text.PlainText
            y: number.height
            width: parent.width
            height: parent.height - number.height - badge.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: tile.letters
            color: tile.letterColor
            font.pointSize: 15
            font.bold: true
            fontSizeMode: Text.Fit
            minimumPointSize: 6
        }
    }
    Label {
        id: number
        objectName: "tileNumber"
        textFormat: Text.PlainText
        y: tile.numberTop
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: tile.number
        color: tile.badgeTextColor
        font.pointSize: 10
    }
    Rectangle {
        id: badge
        objectName: "tileBadge"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: tile.badgeBottom
        width: parent.width
        // 11 units, or as much as the name needs.
        height: Math.max(11, badgeName.implicitHeight)
        color: tile.badgeColor

        Label {
            id: badgeName
            objectName: "tileBadgeText"
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: tile.badgeText
            color: tile.badgeTextColor
            font.pointSize: 9
        }
    }
}
