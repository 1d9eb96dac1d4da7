import QtQuick
import QtQuick.Controls.Basic
import Merko

// One message of the feed: three header lines, a rule, the message and a closing rule, on the
// background of its kind. Collapsed, the message shows one line; expanded (the core sets the
// row's height from its wrapped text) it wraps and shows whole. Layout only.
ItemDelegate {
    id: row
    required property int index
    required property int forId
    required property string line1
    required property string line2
    required property string line3
    required property string message
    required property color backgroundColor
    required property real rowHeight
    required property bool expanded

    // Where the message label stands: what the core measures the expanded height against.
    readonly property real textLeft: 15 + 5
    readonly property real textRight: 3

    signal tapped(int shownRow)

    width: ListView.view ? ListView.view.width : implicitWidth
    height: rowHeight
    padding: 0
    onClicked: tapped(index)

    background: Rectangle {
        color: row.backgroundColor
    }

    contentItem: Item {}
    Item {
        id: block
        anchors.fill: parent
        anchors.leftMargin: row.textLeft
        anchors.rightMargin: row.textRight

        Column {
            id: header
            width: parent.width
            Repeater {
                model: [row.line1, row.line2, row.line3]
                Label {
                    required property string modelData
                    width: header.width
                    height: 14
                    verticalAlignment: Text.AlignVCenter
                    text: modelData
                    color: "#FF808080"
                    font.pixelSize: 11
                    elide: Text.ElideRight
                }
            }
        }
        Rectangle {
            id: topRule
            anchors.top: header.bottom
            anchors.topMargin: 1
            width: parent.width
            height: 2
            color: "#FFD2691E"
        }
        Label {
            id: messageLabel
            objectName: "feedMessage"
            width: parent.width
            // Collapsed, the message fills the room between the rules; expanded, it stands whole
            // on the bottom rule. Neither depends on the other, so the two never loop.
            readonly property real collapsedTop: topRule.y + topRule.height + 1
            y: row.expanded ? bottomRule.y - implicitHeight : collapsedTop
            height: row.expanded ? implicitHeight : Math.max(0, bottomRule.y - collapsedTop)
            clip: !row.expanded
            verticalAlignment: Text.AlignTop
            text: row.message
            color: "#FF696969"
            font.pixelSize: 11
            font.bold: true
            wrapMode: row.expanded ? Text.WordWrap : Text.NoWrap
        }
        Rectangle {
            id: bottomRule
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 2
            width: parent.width
            height: 1
            color: "#FFCCCCCC"
        }
    }
}
