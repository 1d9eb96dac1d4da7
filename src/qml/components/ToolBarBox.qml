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
    // A total under the title: large and in its own colour, across the whole bar below the
    // title row, on a white chip so that the colour reads on the bar.
    property bool subtitleIsTotal: false
    property color totalColor: Theme.text
    property real totalPointSize: 20
    property alias leftItems: leftSlot.data
    property alias rightItems: rightSlot.data

    readonly property bool totalShown: subtitleIsTotal && subtitleCtl !== null && subtitleCtl.visible
    implicitHeight: Theme.toolBarHeight + (totalShown ? total.height + 6 : 0)
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: Theme.accent }
        GradientStop { position: 1; color: "#2A86E8" }
    }

    Row {
        id: leftSlot
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: titleRow.verticalCenter
    }
    Row {
        id: rightSlot
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: titleRow.verticalCenter
        spacing: 2
    }

    // The band of the title row.
    Item {
        id: titleRow
        width: bar.width
        height: Theme.toolBarHeight
    }

    Column {
        id: titles
        readonly property real side: Math.max(leftSlot.width, rightSlot.width) + 8
        anchors.centerIn: titleRow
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
            objectName: bar.subtitleCtl && !bar.subtitleIsTotal ? bar.subtitleCtl.objectName : ""
            text: bar.subtitleCtl ? bar.subtitleCtl.text : bar.subtitle
            visible: !bar.subtitleIsTotal && (bar.subtitleCtl ? bar.subtitleCtl.visible : bar.subtitle !== "")
            color: "#E6F0FF"
            font.pointSize: Theme.fontSmall
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
        }
    }

    Label {
        id: total
        textFormat: Text.PlainText
        objectName: bar.subtitleIsTotal && bar.subtitleCtl ? bar.subtitleCtl.objectName : ""
        visible: bar.totalShown
        x: Theme.margin
        y: Theme.toolBarHeight - 4
        width: bar.width - 2 * Theme.margin
        leftPadding: 14
        rightPadding: 14
        text: bar.subtitleCtl ? Theme.shown(bar.subtitleCtl.text) : ""
        color: bar.totalColor
        font.pointSize: bar.totalPointSize
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
        // A total too long for the bar gets smaller before anything is cut.
        fontSizeMode: Text.HorizontalFit
        minimumPointSize: 9
        elide: Text.ElideRight

        Rectangle {
            z: -1
            anchors.centerIn: parent
            width: Math.min(parent.width, total.contentWidth + 28)
            height: parent.height
            radius: height / 2
            color: "white"
        }
    }
}
