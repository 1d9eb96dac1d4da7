import QtQuick
import QtQuick.Controls.Basic
import Merko

// The shared amount form (selling, conversion).
WindowPage {
    id: page
    ctl: form.oneInputTab
    firstField: amount
    acceptButton: ok
    cancelButton: cancel

    Item { width: 1; height: 24 }
    CtlLabel {
        ctl: page.form.inputWinStr1
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        designColor: Theme.accentDark
        font.pointSize: Theme.fontTitle + 2
        font.bold: true
    }
    // The blue divider under the title.
    Rectangle {
        objectName: "inputWinDivider"
        width: parent.width
        height: 3
        color: Theme.accent
    }
    CtlLabel {
        ctl: page.form.inputWinStr2
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        designColor: Theme.textDim
    }
    CtlLabel {
        ctl: page.form.inputWinStr3
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        designColor: "#8B0000" // dark red
        font.pointSize: Theme.fontSmall + 1
    }
    Item { width: 1; height: 8 }
    AmountField {
        id: amount
        ctl: page.form.inputWinEdit
        width: parent.width
        horizontalAlignment: TextInput.AlignHCenter
        font.pointSize: Theme.fontTitle + 2
        implicitHeight: 52
    }
    CtlCombo {
        ctl: page.form.inputWinCombo
        width: parent.width
    }

    buttons: [
        CaptionButton {
            id: cancel
            ctl: page.form.cancelBTinputWin
            width: 160
            outlined: true
            onClicked: page.form.cancelBTinputWinClick()
        },
        CaptionButton {
            id: ok
            ctl: page.form.okBTinputWin
            width: 160
            fill: Theme.green
            onClicked: page.form.okBTinputWinClick()
        }
    ]
}
