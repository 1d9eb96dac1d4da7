import QtQuick
import Merko

// The status bar on top: the online indicator and who is signed in. A click opens the side
// menu; so do Enter and Space once Tab has reached it.
Pressable {
    id: bar
    required property TForm1 form
    readonly property FormControl ctl: form.StatusBar1
    readonly property FormControl strip: form.Rectangle13
    readonly property FormControl online: form.online

    objectName: "StatusBar1"
    visible: ctl.visible
    implicitHeight: Theme.statusBarHeight
    color: Theme.statusStrip
    name: "Меню: " + bar.form.user.text
    onActivated: bar.form.StatusBar1Click()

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
        ctl: bar.form.user
        anchors.fill: parent
        anchors.leftMargin: 26
        anchors.rightMargin: Math.max(26, fresh.width + 12)
        designColor: "white"
        font.pointSize: Theme.fontSmall + 1
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    // When the data on screen was last brought up to date.
    CtlLabel {
        id: fresh
        ctl: bar.form.freshLabel
        anchors.right: parent.right
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        designColor: "#D8DEE6"
        font.pointSize: Theme.fontSmall
        elide: Text.ElideNone
    }
}
