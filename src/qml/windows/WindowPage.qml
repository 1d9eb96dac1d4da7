import QtQuick
import QtQuick.Controls.Basic
import Merko

// A full-window page: a scrolling form with its action buttons right below its fields, where
// the user's eye already is. A page that must put something after its buttons sets no
// `buttons` and places its own row.
//
// The keyboard: when the page comes on screen, `firstField` (what the user fills first) takes
// it. Enter presses `acceptButton` (a focused button presses itself), Escape presses
// `cancelButton`; both only while the button can be pressed and no command is under way.
PageBase {
    id: window
    default property alias content: body.data
    property alias buttons: buttonRow.data
    property Item firstField: null
    property AbstractButton acceptButton: null
    property AbstractButton cancelButton: null
    readonly property bool current: visible && form.winTab.activeName === ctl.objectName

    function press(button) {
        if (button && button.visible && button.enabled && !form.busy)
            button.clicked()
    }
    function placeFocus() {
        if (firstField && firstField.visible && firstField.enabled) {
            firstField.forceActiveFocus()
            // A prefilled amount is selected: what the user types replaces it.
            if (firstField instanceof TextField)
                firstField.selectAll()
        }
        else
            flick.forceActiveFocus()
    }

    onCurrentChanged: if (current) placeFocus()
    Keys.onReturnPressed: press(acceptButton)
    Keys.onEnterPressed: press(acceptButton)
    Keys.onEscapePressed: press(cancelButton)

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: formColumn.height + 2 * Theme.margin
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollIndicator.vertical: ScrollIndicator {}

        Column {
            id: formColumn
            x: 2 * Theme.margin
            y: Theme.margin
            width: flick.width - 4 * Theme.margin
            spacing: 10

            Column {
                id: body
                width: parent.width
                spacing: 10
            }
            Row {
                id: buttonRow
                anchors.horizontalCenter: parent.horizontalCenter
                topPadding: 6
                spacing: 12
            }
        }
    }
}
