pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Merko

// A picker bound to a combo box control: its items, its selection (-1 for none), enabled state.
ComboBox {
    id: combo
    required property FormComboBox ctl
    property string placeholder: ""

    objectName: ctl.objectName
    model: ctl.model
    textRole: "text"
    currentIndex: ctl.itemIndex
    visible: ctl.visible
    enabled: ctl.enabled
    displayText: currentIndex < 0 ? placeholder : currentText
    font.pointSize: Theme.fontNormal
    implicitHeight: 40
    onActivated: index => ctl.itemIndex = index

    // The items' texts come from the server: shown as typed, never read as markup.
    delegate: ItemDelegate {
        id: item
        required property var model
        required property int index
        width: ListView.view ? ListView.view.width : implicitWidth
        text: String(model.text ?? "")
        font.weight: combo.currentIndex === index ? Font.DemiBold : Font.Normal
        highlighted: combo.highlightedIndex === index
        hoverEnabled: combo.hoverEnabled
        contentItem: Label {
            textFormat: Text.PlainText
            text: item.text
            font: item.font
            color: Theme.text
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
    }

    background: Rectangle {
        radius: 8
        color: combo.enabled ? "white" : "#F4F6F9"
        border.color: combo.activeFocus ? Theme.accent : Theme.divider
        border.width: combo.activeFocus ? 2 : 1
    }
}
