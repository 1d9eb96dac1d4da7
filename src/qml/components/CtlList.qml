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
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    delegate: RowDelegate {
        onClicked: list.tapRow(index)
    }
    ScrollIndicator.vertical: ScrollIndicator {}

    // A header that grows (a total wrapping to a second line) would push its top out of sight;
    // a list shown from its top stays at its top.
    property bool atTop: true
    onContentYChanged: atTop = contentY <= originY + 0.5
    onOriginYChanged: if (atTop) contentY = originY
}
