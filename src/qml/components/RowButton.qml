import QtQuick
import QtQuick.Controls.Basic
import Merko

// A picture button at a row's right edge with its caption just below the picture.
Item {
    id: button
    property string picture: ""
    property string caption: ""
    signal clicked()

    width: 50

    Picture {
        anchors.fill: parent
        anchors.margins: 4
        kind: button.picture
    }
    Label {
        objectName: "rowButtonCaption"
        textFormat: Text.PlainText
        anchors.bottom: parent.bottom
        anchors.bottomMargin: -16
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: button.caption
        color: "#FF696969"
        font.pixelSize: 10
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }
}
