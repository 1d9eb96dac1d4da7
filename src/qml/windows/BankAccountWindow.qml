import QtQuick
import QtQuick.Controls.Basic
import Merko

// A new bank account: Russian details (BIC and account) or foreign ones (SWIFT and IBAN).
WindowPage {
    id: page
    ctl: form.bankAccTab
    firstField: bankName
    acceptButton: add
    cancelButton: cancel

    component Field: CtlField {
        width: parent.width
    }

    CtlLabel {
        ctl: page.form.addBankAccTitle
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        designColor: Theme.accentDark
        font.pointSize: Theme.fontTitle
        font.bold: true
    }
    Caption { text: "Укажите реквизиты своего счета" }
    Field { id: bankName; ctl: page.form.bank_name }
    Caption { text: "Владелец счета / Beneficiary" }
    // Russian details for roubles, international ones for dollars and euros.
    Field { ctl: page.form.Poluchatel_RF; readOnly: true }
    Field { ctl: page.form.BIC_RF; inputMethodHints: Qt.ImhDigitsOnly }
    Field { ctl: page.form.ACC_RF; inputMethodHints: Qt.ImhDigitsOnly }
    Field { ctl: page.form.Poluchatel_INO; readOnly: true }
    Field { ctl: page.form.SWIFT_INO }
    Field { ctl: page.form.ACC_INO }

    buttons: [
        CaptionButton {
            id: cancel
            ctl: page.form.noNewBankAcc
            width: 160
            outlined: true
            onClicked: page.form.noNewBankAccClick()
        },
        CaptionButton {
            id: add
            ctl: page.form.addNewBankAcc
            width: 160
            fill: Theme.green
            onClicked: page.form.addNewBankAccClick()
        }
    ]
}
