import QtQuick
import QtQuick.Controls.Basic
import Merko

// The band under the status bar while the server is out of reach: the data on screen is
// older than it looks. A tap asks for a poll at once.
Pressable {
    id: band
    required property TForm1 form
    readonly property FormControl ctl: form.offlineBand

    objectName: "offlineBand"
    visible: ctl.visible
    implicitHeight: visible ? message.implicitHeight + 12 : 0
    color: "#FFF4E0"
    border.color: "#F0B060"
    name: band.ctl.text
    onActivated: band.form.refreshNowClick()

    Label {
        id: message
        textFormat: Text.PlainText
        x: Theme.margin
        y: 6
        width: band.width - 2 * Theme.margin
        text: band.ctl.text
        color: "#8A4B00"
        font.pointSize: Theme.fontSmall + 1
        wrapMode: Text.Wrap
    }
}
