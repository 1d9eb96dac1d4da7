import QtQuick
import QtQuick.Controls.Basic
import Merko

// The shared amount form (selling, conversion).
WindowPage {
    id: page
    ctl: form.oneInputTab

    Item { width: 1; height: 24 }
    CtlLabel {
        ctl: page.form.inputWinStr1
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        designColor: Theme.accentDark
        font.pointSize: Theme.fontTitle + 2
        font.bold: true
    }
    CtlLabel {
        ctl: page.form.inputWinStr2
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        designColor: Theme.textDim
    }
    Item { width: 1; height: 8 }
    CtlField {
        ctl: page.form.inputWinEdit
        width: parent.width
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        horizontalAlignment: TextInput.AlignHCenter
        font.pointSize: Theme.fontTitle + 2
        implicitHeight: 52
    }
    CtlCombo {
        ctl: page.form.inputWinCombo
        width: parent.width
    }
    CtlLabel {
        ctl: page.form.inputWinStr3
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
        designColor: Theme.textDim
        font.pointSize: Theme.fontSmall + 1
    }

    buttons: [
        CaptionButton {
            ctl: page.form.cancelBTinputWin
            width: 160
            outlined: true
            onClicked: page.form.cancelBTinputWinClick()
        },
        CaptionButton {
            ctl: page.form.okBTinputWin
            width: 160
            fill: Theme.green
            onClicked: page.form.okBTinputWinClick()
        }
    ]
}
