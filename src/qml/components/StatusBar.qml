import QtQuick
import Merko

// The status bar on top: the online indicator and who is signed in. A click opens the side
// menu.
Rectangle {
    id: bar
    required property var form
    readonly property var ctl: form.c("StatusBar1")
    readonly property var strip: form.c("Rectangle13")
    readonly property var online: form.c("online")

    objectName: "StatusBar1"
    visible: ctl.visible
    implicitHeight: Theme.statusBarHeight
    color: Theme.statusStrip

    Rectangle {
        objectName: "Rectangle13"
        anchors.fill: parent
        visible: bar.strip.visible
        color: bar.strip.color.valid ? bar.strip.color : Theme.statusStrip
    }
    Rectangle {
        objectName: "online"
        x: 7
        anchors.verticalCenter: parent.verticalCenter
        width: 12
        height: 12
        radius: 6
        visible: bar.online.visible
        color: bar.online.color.valid ? bar.online.color : Theme.onlineStart
        border.color: "#30000000"
    }
    CtlLabel {
        ctl: bar.form.c("user")
        anchors.fill: parent
        anchors.leftMargin: 26
        anchors.rightMargin: 26
        designColor: "white"
        font.pointSize: Theme.fontSmall + 1
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    TapHandler {
        onTapped: bar.form.StatusBar1Click()
    }
}
