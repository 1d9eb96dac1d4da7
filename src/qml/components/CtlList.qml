import QtQuick
import QtQuick.Controls.Basic
import Merko

// A list bound to a list box control: its rows come from the control's model. Fixed headers
// (search field, totals) go into `header` and stay when the rows are emptied.
ListView {
    id: list
    required property var ctl
    signal rowClicked(int index)

    objectName: ctl.objectName
    visible: ctl.visible
    model: ctl.model
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    delegate: RowDelegate {
        onClicked: list.rowClicked(index)
    }
    ScrollIndicator.vertical: ScrollIndicator {}
}
