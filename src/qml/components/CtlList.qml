pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Merko

// A list bound to a list box control: its rows come from the control's model through its
// search filter, and a tap reports the row of the control's own model. Fixed headers (search
// field, totals) go into `header` and stay when the rows are emptied. A page with its own row
// layout sets `delegate` and reports taps through `tapRow`.
ListView {
    id: list
    required property FormListBox ctl
    signal rowClicked(int row)

    function tapRow(shownRow) { rowClicked(ctl.sourceRow(shownRow)) }

    objectName: ctl.objectName
    visible: ctl.visible
    model: ctl.shown
    // No current row: a view gives its current row the focus whenever the row changes, which
    // would take the keyboard from the search field in the header at each typed letter. Rows
    // are tapped, never walked with the keys.
    currentIndex: -1
    keyNavigationEnabled: false
    highlightFollowsCurrentItem: false
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    delegate: RowDelegate {
        onClicked: list.tapRow(index)
    }
    ScrollIndicator.vertical: ScrollIndicator {}

    // Below the header, where the rows would start: the search found nothing.
    Label {
        textFormat: Text.PlainText
        objectName: list.objectName + "NothingFound"
        visible: list.ctl.nothingFound
        // On the list itself, not on its moving content: the rows are gone, the header stays.
        parent: list
        y: list.headerItem ? list.headerItem.height : 0
        width: list.width
        topPadding: 24
        horizontalAlignment: Text.AlignHCenter
        text: "ничего не найдено"
        color: Theme.textDim
        font.pointSize: Theme.fontNormal
    }

    // A header that grows (a total wrapping to a second line) would push its top out of sight;
    // a list shown from its top stays at its top.
    property bool atTop: true
    onContentYChanged: atTop = contentY <= originY + 0.5
    onOriginYChanged: if (atTop) contentY = originY
}
