import QtQuick
import QtQuick.Controls.Basic
import Merko

// A change notice inside the window, where the desktop has no notification service: it shows
// the latest notice at the foot of the window and fades after a few seconds. A tap hides it.
Rectangle {
    id: toast

    property alias title: titleLabel.text
    property alias text: textLabel.text

    function show(title, text) {
        toast.title = title
        toast.text = text
        fade.stop()
        toast.opacity = 1
        toast.visible = true
        hold.restart()
    }

    objectName: "toast"
    visible: false
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.bottom: parent.bottom
    anchors.bottomMargin: Theme.tabStripHeight + Theme.margin
    width: parent.width - 2 * Theme.margin
    height: column.implicitHeight + 2 * Theme.margin
    radius: Theme.radius
    color: "#E61F2933"
    z: 50

    Column {
        id: column
        x: Theme.margin
        y: Theme.margin
        width: parent.width - 2 * Theme.margin
        spacing: 2
        Label {
            id: titleLabel
            objectName: "toastTitle"
            textFormat: Text.PlainText
            width: parent.width
            color: "white"
            font.bold: true
            font.pointSize: Theme.fontNormal
            wrapMode: Text.WordWrap
        }
        Label {
            id: textLabel
            objectName: "toastText"
            textFormat: Text.PlainText
            visible: text.length > 0
            width: parent.width
            color: "#E6FFFFFF"
            font.pointSize: Theme.fontSmall + 1
            wrapMode: Text.WordWrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }
    MouseArea {
        anchors.fill: parent
        Accessible.role: Accessible.Button
        Accessible.name: "Закрыть уведомление"
        onClicked: toast.visible = false
    }
    Timer {
        id: hold
        interval: 5000
        onTriggered: fade.start()
    }
    NumberAnimation {
        id: fade
        target: toast
        property: "opacity"
        to: 0
        duration: 600
        onFinished: toast.visible = false
    }
}
