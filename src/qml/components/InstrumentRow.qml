pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Shapes
import Merko

// One instrument of the rating, the bookmarks or the portfolio: the status tile with its badge
// and number, the text lines and the right picture with its caption. The three lists share this
// layout; the few places where they differ are the properties below, which each page sets.
// Layout only: every text, colour and picture comes computed with the row.
ItemDelegate {
    id: row
    required property int index
    required property int number
    required property string pictureTag
    required property int markId
    required property int holding
    required property string holdingSum
    required property bool tileShown
    required property string tileLetters
    required property color tileColor
    required property color tileLetterColor
    required property string badgeText
    required property color badgeColor
    required property color badgeTextColor
    required property string line1
    required property string line2
    required property string line3
    required property string line4
    required property string line5
    // The lines hold the investor's money (the portfolio): drawn as dots in discreet mode.
    property bool amounts: false
    required property color line1Color
    required property color line2Color
    required property color line3Color
    required property color line4Color
    required property color line5Color
    required property string rightPicture
    required property string rightCaption
    required property bool rightTappable
    required property int rowHeight
    required property real rowOpacity
    required property bool chevron
    required property bool unionHost

    // Per list (the rating's values by default).
    property real tileTopMargin: 0
    property real tileBottomMargin: 1
    property real badgeBottom: 5
    property real numberTop: 0
    property real textTopMargin: -1
    property real line1Height: 20
    property real lineHeight: 13
    property int lineCount: 4
    property real rightTopMargin: 1
    property real rightBottomMargin: 15
    property real rightRightMargin: 3
    // Where the caption stands: this far below the picture's top, or, when negative, along the
    // picture's bottom edge reaching 2 units below it.
    property real captionTop: 38
    // The right picture carries the holding (portfolio) rather than the bookmark: its cross
    // cancels an order instead of deleting a bookmark.
    property bool holdingPictures: false
    // What a tap on the status tile does, for the keyboard and screen readers.
    property string tileAction: "Сведения о KVIT"
    // What a list's host row shows instead of an instrument (the portfolio's merge button).
    property Component hostContent: null

    signal tapped(int shownRow)
    signal tileTapped(int number, string pictureTag)
    signal buyTapped(int number, string pictureTag)
    signal deleteTapped(int markId)
    signal cancelTapped(int holding, string holdingSum)
    signal sellTapped(int holding, string holdingSum)

    // Read out by screen readers: the row's first lines, money hidden as on screen.
    Accessible.name: (amounts ? Theme.shown(line1) : line1)
                     + (line2 !== "" ? ". " + (amounts ? Theme.shown(line2) : line2) : "")

    function tapTile() { tileTapped(number, pictureTag) }

    // A picture of the row that acts: a tap, or Enter or Space once the list has put the
    // keyboard on it (Right from the ringed row), named for screen readers.
    component PictureArea: MouseArea {
        id: area
        required property string name
        signal activated()
        readonly property bool rowAction: true
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        Accessible.role: Accessible.Button
        Accessible.name: name
        Accessible.onPressAction: activated()
        onClicked: activated()
        Keys.onReturnPressed: activated()
        Keys.onEnterPressed: activated()
        Keys.onSpacePressed: activated()
        FocusRing { shown: area.activeFocus }
    }

    function tapRight() {
        switch (rightPicture) {
        case "buy": buyTapped(number, pictureTag); break
        case "sell": sellTapped(holding, holdingSum); break
        case "delete":
            if (holdingPictures)
                cancelTapped(holding, holdingSum)
            else
                deleteTapped(markId)
            break
        }
    }

    // The row grows when its lines need more room than the design height gives them; the
    // pictures keep their design size, centred in the extra room.
    readonly property real grown: unionHost ? 0 : Math.max(0, lines.y + lines.height + 1 - rowHeight)

    width: ListView.view ? ListView.view.width : implicitWidth
    // The list walks its rows with the arrow keys; Tab goes past them to the buttons they hold.
    focusPolicy: Qt.NoFocus
    height: rowHeight + grown
    opacity: rowOpacity
    padding: 0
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

    // The row's parts stand directly in the row (padding 0, so the same area), not in the
    // deferred contentItem, whose ids would have to be resolved early.
    contentItem: Item {}
    Loader {
        anchors.fill: parent
        active: row.unionHost && row.hostContent !== null
        sourceComponent: row.hostContent
    }
    Item {
        anchors.fill: parent
        visible: !row.unionHost
        StatusTile {
            id: tile
            objectName: "statusPicture"
            x: 2
            y: row.tileTopMargin + row.grown / 2
            width: 50
            height: row.rowHeight - row.tileTopMargin - row.tileBottomMargin
            tileShown: row.tileShown
            letters: row.tileLetters
            tileColor: row.tileColor
            letterColor: row.tileLetterColor
            badgeText: row.badgeText
            badgeColor: row.badgeColor
            badgeTextColor: row.badgeTextColor
            number: row.number
            badgeBottom: row.badgeBottom
            numberTop: row.numberTop

            PictureArea {
                name: row.tileAction + " №" + row.number
                onActivated: row.tapTile()
            }
        }

        Column {
            id: lines
            anchors.left: tile.right
            anchors.leftMargin: 5
            anchors.right: accessory.left
            anchors.rightMargin: 3 + (right.visible ? right.width + row.rightRightMargin : 0)
            y: row.textTopMargin

            Repeater {
                model: row.lineCount
                Label {
                    required property int index
                    readonly property bool first: index === 0
                    textFormat: Text.PlainText
                    width: lines.width
                    height: Math.max(first ? row.line1Height : row.lineHeight, implicitHeight)
                    verticalAlignment: Text.AlignVCenter
                    readonly property string plain: [row.line1, row.line2, row.line3, row.line4, row.line5][index]
                    text: row.amounts ? Theme.shown(plain) : plain
                    color: [row.line1Color, row.line2Color, row.line3Color, row.line4Color,
                            row.line5Color][index]
                    font.pointSize: first ? 18 : 11
                    font.bold: first
                    wrapMode: Text.NoWrap
                    // One line: a text longer than the row is set smaller before it is cut.
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: first ? 14 : 9
                    elide: Text.ElideRight
                }
            }
        }

        Item {
            id: right
            objectName: "rightPicture"
            visible: row.rightPicture !== ""
            anchors.right: accessory.left
            anchors.rightMargin: row.rightRightMargin
            y: row.rightTopMargin + row.grown / 2
            width: 50
            height: row.rowHeight - row.rightTopMargin - row.rightBottomMargin

            Picture {
                anchors.fill: parent
                anchors.margins: 4
                kind: row.rightPicture
            }
            Label {
                objectName: "rightCaption"
                textFormat: Text.PlainText
                visible: text !== ""
                y: row.captionTop >= 0 ? row.captionTop : right.height + 2 - height
                // Centred under the picture; a caption wider than the picture stays inside the
                // row rather than running past its right edge.
                width: Math.max(parent.width, implicitWidth)
                x: Math.min((parent.width - width) / 2, parent.width + row.rightRightMargin - width)
                horizontalAlignment: Text.AlignHCenter
                text: row.rightCaption
                color: "#FF696969"
                font.pointSize: 11
            }
            PictureArea {
                // Not there at all for a picture that does nothing: no hand, and the tap
                // reaches the row.
                visible: row.rightTappable
                name: row.rightCaption !== "" ? row.rightCaption
                    : ({"buy": "Купить", "sell": "Продать",
                        "delete": row.holdingPictures ? "Отмена" : "Удалить закладку"})[row.rightPicture] ?? ""
                onActivated: row.tapRight()
            }
        }

        // The "more" chevron of rating rows.
        Shape {
            id: accessory
            objectName: "chevron"
            visible: row.chevron
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: row.chevron ? 18 : 0
            height: 14
            // Drawn through a layer like the pictures: a bare shape escapes the list's clip and
            // shows below the list once its row scrolls past the edge.
            layer.enabled: row.chevron
            layer.samples: 4
            ShapePath {
                strokeColor: "#FFB0B8C1"
                strokeWidth: 2
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                joinStyle: ShapePath.RoundJoin
                PathSvg { path: "M 5 1 L 11 7 L 5 13" }
            }
        }
    }
}
