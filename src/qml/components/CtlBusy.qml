import QtQuick
import QtQuick.Controls.Basic

// An activity indicator that runs while its control is visible.
BusyIndicator {
    required property var ctl

    objectName: ctl.objectName
    visible: ctl.visible
    running: ctl.visible
    implicitWidth: 28
    implicitHeight: 28
}
