import QtQuick.Controls.Basic
import Merko

// A switch bound to a control's checked state.
Switch {
    required property FormControl ctl

    objectName: ctl.objectName
    checked: ctl.checked
    visible: ctl.visible
    enabled: ctl.enabled
    onToggled: ctl.checked = checked
}
