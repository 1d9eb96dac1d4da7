import QtQuick
import QtQuick.Controls.Basic
import Merko

// The tool bar at the top of a page: title and subtitle in the middle (either fixed or taken
// from a control), page buttons at the left and right.
Rectangle {
    id: bar
    property string title: ""
    property string subtitle: ""
    property FormControl titleCtl: null
    property FormControl subtitleCtl: null
    property alias leftItems: leftSlot.data
    property alias rightItems: rightSlot.data

    implicitHeight: Theme.toolBarHeight
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: Theme.accent }
        GradientStop { position: 1; color: "#2A86E8" }
    }

    Row {
        id: leftSlot
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
    }
    Row {
        id: rightSlot
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
    }

    Column {
        id: titles
        readonly property real side: Math.max(leftSlot.width, rightSlot.width) + 8
        anchors.centerIn: parent
        width: bar.width - 2 * side
        spacing: 1

        Label {
            textFormat: Text.PlainText
            width: parent.width
            objectName: bar.titleCtl ? bar.titleCtl.objectName : ""
            text: bar.titleCtl ? bar.titleCtl.text : bar.title
            visible: bar.titleCtl ? bar.titleCtl.visible : true
            color: "white"
            font.pointSize: Theme.fontTitle
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
        Label {
            textFormat: Text.PlainText
            width: parent.width
            objectName: bar.subtitleCtl ? bar.subtitleCtl.objectName : ""
            text: bar.subtitleCtl ? bar.subtitleCtl.text : bar.subtitle
            visible: bar.subtitleCtl ? bar.subtitleCtl.visible : bar.subtitle !== ""
            color: "#E6F0FF"
            font.pointSize: Theme.fontSmall
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
    }
}
