import QtQuick
import QtQuick.Controls.Basic
import Merko

// An activity indicator that runs while its control is visible.
BusyIndicator {
    required property FormControl ctl

    objectName: ctl.objectName
    visible: ctl.visible
    running: ctl.visible
    implicitWidth: 28
    implicitHeight: 28
}
