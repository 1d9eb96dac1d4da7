import QtQuick
import QtQuick.Controls.Basic
import Merko

// The user agreement, signed with the registration code e-mailed to the new investor.
WindowPage {
    id: page
    ctl: form.custAgrTab
    firstField: code
    acceptButton: sign
    cancelButton: cancel

    Caption { text: "СОГЛАШЕНИЕ ПОЛЬЗОВАТЕЛЯ"; title: true }
    Caption { text: "и ОБРАБОТКА ПЕРСОНАЛЬНЫХ ДАННЫХ"; horizontalAlignment: Text.AlignHCenter }
    CtlMemo {
        ctl: page.form.Memo3
        width: parent.width
        height: 300
    }
    Caption { text: "На Ваш Email отправлен ПИН код" }
    CtlField {
        id: code
        ctl: page.form.code_r
        width: parent.width
        inputMethodHints: Qt.ImhDigitsOnly
    }

    buttons: [
        CaptionButton {
            id: cancel
            ctl: page.form.cancelSignAgrBT
            width: 160
            outlined: true
            onClicked: page.form.cancelSignAgrBTClick()
        },
        CaptionButton {
            id: sign
            ctl: page.form.signAgrBT
            width: 160
            fill: Theme.green
            onClicked: page.form.signAgrBTClick()
        }
    ]
}
