import QtQuick
import QtQuick.Controls.Basic

// The status picture of an instrument row: the aggregator letters on a tile whose colour
// tells the status. An unknown aggregator type or status leaves the tile empty.
Item {
    id: tile
    property int aggType: 0
    property int status: 0

    readonly property string letters: aggType === 1 ? "A" : aggType === 10 ? "AR" : aggType === 20 ? "LA" : ""
    readonly property var tileColors: ["#FFFF00", "#7BBE00", "#FFDD00", "#FE0000", "#CCCCCC"]
    readonly property var letterColors: ["#008000", "#FFFFFF", "#FF0000", "#FFFFFF", "#FFFFFF"]
    readonly property bool known: letters !== "" && status >= 1 && status <= 5

    implicitWidth: 50
    implicitHeight: 50

    Rectangle {
        anchors.fill: parent
        visible: tile.known
        radius: 6
        color: tile.known ? tile.tileColors[tile.status - 1] : "transparent"

        Label {
            anchors.centerIn: parent
            text: tile.letters
            color: tile.known ? tile.letterColors[tile.status - 1] : "transparent"
            font.pointSize: 16
            font.bold: true
        }
    }
}
