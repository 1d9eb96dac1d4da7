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

    Accessible.name: line1 + (line2 !== "" ? ". " + line2 : "") + (message !== "" ? ". " + message : "")

    // The height the core gives the row, or what its texts need when that is more: the header
    // lines and rules, and the message's one line (collapsed) or its whole wrapped text.
    readonly property real needed: header.height + 1 + topRule.height + 1
                                   + (expanded ? messageLabel.implicitHeight : Math.ceil(messageMetrics.height))
                                   + bottomRule.height + 2 + 2

    width: ListView.view ? ListView.view.width : implicitWidth
    // The list walks its rows with the arrow keys; Tab goes past them to the buttons they hold.
    focusPolicy: Qt.NoFocus
    height: Math.max(rowHeight, needed)
    padding: 0
    onClicked: tapped(index)

    background: Rectangle {
        color: row.backgroundColor
    }

    contentItem: Item {}
    FontMetrics {
        id: messageMetrics
        font: messageLabel.font
    }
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
                    textFormat: Text.PlainText
                    width: parent ? parent.width : 0
                    height: Math.max(14, implicitHeight)
                    verticalAlignment: Text.AlignVCenter
                    text: modelData
                    color: "#FF808080"
                    font.pointSize: 11
                    // One line: a text longer than the row is set smaller before it is cut.
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: 9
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
        // Collapsed, the message fills the room between the rules, clipped to one line.
        Label {
            objectName: "feedMessageLine"
            textFormat: Text.PlainText
            visible: !row.expanded
            anchors.top: topRule.bottom
            anchors.topMargin: 1
            anchors.bottom: bottomRule.top
            width: parent.width
            clip: true
            verticalAlignment: Text.AlignTop
            text: row.message
            color: "#FF696969"
            font: messageLabel.font
        }
        // Expanded, it wraps at its own height (what the core measured) on the bottom rule.
        Label {
            id: messageLabel
            objectName: "feedMessage"
            textFormat: Text.PlainText
            visible: row.expanded
            anchors.bottom: bottomRule.top
            width: parent.width
            verticalAlignment: Text.AlignTop
            text: row.message
            color: "#FF696969"
            // The core measures the expanded height in this very font.
            font.family: Theme.fontFamily
            font.pointSize: 11
            font.bold: true
            wrapMode: Text.WordWrap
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
