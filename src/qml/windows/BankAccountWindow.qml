import QtQuick
import QtQuick.Controls.Basic
import Merko

// A new bank account: Russian details (BIC and account) or foreign ones (SWIFT and IBAN).
WindowPage {
    id: page
    name: "bankAccTab"

    component Field: CtlField {
        width: parent.width
    }

    CtlLabel {
        ctl: page.c("addBankAccTitle")
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        designColor: Theme.accentDark
        font.pointSize: Theme.fontTitle
        font.bold: true
    }
    Caption { text: "Укажите реквизиты своего счета" }
    Field { ctl: page.c("Poluchatel_RF"); readOnly: true }
    Field { ctl: page.c("BIC_RF"); inputMethodHints: Qt.ImhDigitsOnly }
    Field { ctl: page.c("ACC_RF"); inputMethodHints: Qt.ImhDigitsOnly }
    Caption { text: "Владелец счета / Beneficiary"; visible: beneficiary.ctl.visible }
    Field { id: beneficiary; ctl: page.c("Poluchatel_INO"); readOnly: true }
    Field { ctl: page.c("SWIFT_INO") }
    Field { ctl: page.c("ACC_INO") }
    Field { ctl: page.c("bank_name") }

    buttons: [
        CaptionButton {
            ctl: page.c("noNewBankAcc")
            width: 160
            outlined: true
            onClicked: page.run("noNewBankAccClick")
        },
        CaptionButton {
            ctl: page.c("addNewBankAcc")
            width: 160
            fill: Theme.green
            onClicked: page.run("addNewBankAccClick")
        }
    ]
}
