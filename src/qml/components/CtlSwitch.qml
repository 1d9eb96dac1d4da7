import QtQuick.Controls.Basic

// A switch bound to a control's checked state.
Switch {
    required property var ctl

    objectName: ctl.objectName
    checked: ctl.checked
    visible: ctl.visible
    enabled: ctl.enabled
    onToggled: ctl.checked = checked
}
