pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Merko

// A list bound to a list box control: its rows come from the control's model through its
// search filter, and a tap reports the row of the control's own model. Fixed headers (search
// field, totals) go into `header` and stay when the rows are emptied. A page with its own row
// layout sets `delegate` and reports taps through `tapRow`.
//
// From the keyboard: Tab reaches the list; Up and Down (also from its search field) walk a
// ringed row, Page Up, Page Down, Ctrl+Home and Ctrl+End jump, and Enter opens the ringed row as
// a tap would. Right goes to the buttons of the ringed row (items with `rowAction`), Left and
// Right walk them, Up, Down or Escape come back to the rows; Tab leaves the list.
ListView {
    id: list
    required property FormListBox ctl
    signal rowClicked(int row)
    // The row the keyboard is on (shown rows), or -1.
    property int keyRow: -1

    function tapRow(shownRow) { rowClicked(ctl.sourceRow(shownRow)) }

    // Puts the keyboard on shown row `shownRow` (kept within the rows), in sight.
    function moveKeyRow(shownRow) {
        if (count === 0) {
            keyRow = -1
            return
        }
        keyRow = Math.max(0, Math.min(count - 1, shownRow))
        // The first row with the header above it (the search field stays in sight).
        if (keyRow === 0)
            positionViewAtBeginning()
        else
            positionViewAtIndex(keyRow, ListView.Contain)
        keyRing.target = itemAtIndex(keyRow)
    }
    // Whether the keys walk the rows now: the keyboard is on the list or its header (the search
    // field), not on a button inside a row.
    readonly property bool keyboardOnRows: {
        const focused = Window.activeFocusItem
        if (!activeFocus || focused === null)
            return false
        for (let i = focused; i !== null; i = i.parent) {
            if (i === list || i === headerItem)
                return true
            if (i === contentItem)
                return false
        }
        return false
    }
    // The keyboard back on the rows from a button inside one. The list is a focus scope: the
    // button gives up its place in it first, or the scope would hand the keyboard back to it.
    function focusRows() {
        const focused = Window.activeFocusItem
        if (focused && focused !== list)
            focused.focus = false
        list.forceActiveFocus(Qt.OtherFocusReason)
    }
    // The buttons of the ringed row that can be pressed, left to right.
    function rowActions() {
        const row = itemAtIndex(keyRow)
        const found = []
        const todo = row ? [row] : []
        while (todo.length > 0) {
            const item = todo.pop()
            if (!item.visible || !item.enabled)
                continue
            if (item.rowAction === true)
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                todo.push(item.children[i])
        }
        return found.sort((a, b) => a.mapToItem(list, 0, 0).x - b.mapToItem(list, 0, 0).x)
    }
    // Moves the keyboard `step` buttons along the ringed row from the one that has it (or onto
    // the first, from the row); false when there is none that way.
    function stepAction(step) {
        const actions = rowActions()
        const at = actions.indexOf(Window.activeFocusItem)
        const next = at < 0 ? (step > 0 ? 0 : -1) : at + step
        if (next < 0 || next >= actions.length)
            return false
        actions[next].forceActiveFocus(Qt.TabFocusReason)
        return true
    }
    // Rows a page of the list holds, for Page Up and Page Down.
    function rowsPerPage() {
        const first = itemAtIndex(Math.max(0, keyRow))
        return Math.max(1, Math.floor(height / Math.max(1, first ? first.height : 60)) - 1)
    }

    objectName: ctl.objectName
    visible: ctl.visible
    model: ctl.shown
    // No current row: a view gives its current row the focus whenever the row changes, which
    // would take the keyboard from the search field in the header at each typed letter. The
    // keyboard's row is `keyRow` instead, ringed over the rows.
    currentIndex: -1
    keyNavigationEnabled: false
    highlightFollowsCurrentItem: false
    activeFocusOnTab: true
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    delegate: RowDelegate {
        onClicked: list.tapRow(index)
    }
    onCountChanged: if (keyRow >= count) moveKeyRow(count - 1)
    // Reached with Tab, the list rings its first row at once, so the keyboard is seen.
    onActiveFocusChanged: if (activeFocus && Window.activeFocusItem === list && keyRow < 0) moveKeyRow(0)

    Keys.onDownPressed: event => {
        if (!keyboardOnRows)
            focusRows()
        moveKeyRow(keyRow + 1)
        event.accepted = count > 0
    }
    Keys.onUpPressed: event => {
        if (!keyboardOnRows)
            focusRows()
        moveKeyRow(keyRow - 1)
        event.accepted = count > 0
    }
    // Right and Left over the ringed row's buttons; from the search field they move its cursor.
    Keys.onRightPressed: event => {
        event.accepted = Window.activeFocusItem !== null && !(Window.activeFocusItem instanceof TextInput)
                         && keyRow >= 0 && stepAction(1)
    }
    Keys.onLeftPressed: event => {
        // On a button of the row: the one before it, or back to the row from the first.
        event.accepted = Window.activeFocusItem !== null && !keyboardOnRows
        if (event.accepted && !stepAction(-1))
            focusRows()
    }
    Keys.onEscapePressed: event => {
        event.accepted = !keyboardOnRows
        if (event.accepted)
            focusRows()
    }
    Keys.onPressed: event => {
        if (count === 0)
            return
        if (event.key === Qt.Key_PageDown)
            moveKeyRow(keyRow + rowsPerPage())
        else if (event.key === Qt.Key_PageUp)
            moveKeyRow(keyRow - rowsPerPage())
        else if (event.key === Qt.Key_Home && event.modifiers & Qt.ControlModifier)
            moveKeyRow(0)
        else if (event.key === Qt.Key_End && event.modifiers & Qt.ControlModifier)
            moveKeyRow(count - 1)
        else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && keyRow >= 0)
            tapRow(keyRow)
        else
            return
        event.accepted = true
    }

    // The ring over the keyboard's row, while the keyboard is in the list.
    FocusRing {
        id: keyRing
        property Item target: null
        parent: list.contentItem
        anchors.fill: undefined
        anchors.margins: 0
        x: target ? target.x + 2 : 0
        y: target ? target.y + 2 : 0
        width: target ? target.width - 4 : 0
        height: target ? target.height - 4 : 0
        // Not while a button in a row has the keyboard: that button shows its own ring.
        shown: list.keyRow >= 0 && target !== null && list.keyboardOnRows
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
    onContentYChanged: {
        atTop = contentY <= originY + 0.5
        // Rows are made and dropped as the list scrolls; the ring finds its row again.
        if (keyRow >= 0)
            keyRing.target = itemAtIndex(keyRow)
    }
    onOriginYChanged: if (atTop) contentY = originY
}
