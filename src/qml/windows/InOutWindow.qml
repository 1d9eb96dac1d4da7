import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Merko

// Deposits and withdrawals: amount, payment type, the saved card, wallet or bank account,
// and the escrow agent's details with their copy buttons.
WindowPage {
    id: page
    name: "in_out_Tab"

    component CopyRow: RowLayout {
        id: copyRow
        required property string field
        required property string button
        required property string handler
        property alias edit: edit
        width: parent.width
        CtlField {
            id: edit
            ctl: page.c(copyRow.field)
            Layout.fillWidth: true
            readOnly: true
        }
        CaptionButton {
            ctl: page.c(copyRow.button)
            implicitWidth: 80
            outlined: true
            onClicked: page.form[copyRow.handler]()
        }
    }

    Connections {
        target: page.form
        function onSelectAllRequested(name) {
            for (const row of [card1, purse1, card2]) {
                if (row.field === name)
                    row.edit.selectAll()
            }
        }
    }

    CtlLabel {
        ctl: page.c("in_out_header")
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        designColor: Theme.accentDark
        font.pointSize: Theme.fontTitle
        font.bold: true
    }
    Caption { text: "Укажите сумму и способ" }
    CtlField {
        ctl: page.c("in_out_sum")
        width: parent.width
        inputMethodHints: Qt.ImhFormattedNumbersOnly
    }
    CtlCombo {
        ctl: page.c("in_out_typeCB")
        width: parent.width
        onActivated: page.run("in_out_typeCBChange")
    }

    Caption { text: "Выберите свою карту из сохранённых"; visible: cards.ctl.visible }
    CtlCombo {
        id: cards
        ctl: page.c("cardsSel")
        width: parent.width
    }
    Caption { text: "или введите номер новой карты"; visible: cardNum.ctl.visible }
    CtlField {
        id: cardNum
        ctl: page.c("cardNum")
        width: parent.width
        inputMethodHints: Qt.ImhDigitsOnly
    }

    Caption { text: "Выберите свой кошелёк из сохранённых"; visible: purses.ctl.visible }
    CtlCombo {
        id: purses
        ctl: page.c("purseSel")
        width: parent.width
    }
    Caption { text: "или введите новый кошелёк"; visible: purse.ctl.visible }
    CtlField {
        id: purse
        ctl: page.c("purse")
        width: parent.width
    }

    Caption { text: "Выберите банковский счет или добавьте новый"; visible: bankAcc.ctl.visible }
    RowLayout {
        width: parent.width
        visible: bankAcc.ctl.visible || addBankAcc.ctl.visible
        CtlCombo {
            id: bankAcc
            ctl: page.c("bankAccCB")
            Layout.fillWidth: true
        }
        CaptionButton {
            id: addBankAcc
            ctl: page.c("Button12")
            implicitWidth: 44
            text: "+"
            onClicked: page.run("Button12Click")
        }
    }

    Caption { text: "Карта эскроу-агента для перевода (Сбербанк)"; visible: card1.edit.ctl.visible }
    CopyRow { id: card1; field: "escrowCardEdit"; button: "Button1"; handler: "Button1Click" }
    Caption { text: "Номер кошелька эскроу-агента для перевода"; visible: purse1.edit.ctl.visible }
    CopyRow { id: purse1; field: "escrowWMpurse"; button: "Button2"; handler: "Button2Click" }
    Caption { text: "Карта эскроу-агента для перевода (Тинькофф Банк)"; visible: card2.edit.ctl.visible }
    CopyRow { id: card2; field: "escrowCardEdit_2"; button: "Button18"; handler: "Button18Click" }

    Caption { text: "Услуги эскроу-агентов предоставляются БЕСПЛАТНО!"; color: Theme.green; font.bold: true }
    Caption { text: "Комиссии сервиса приведены на вкладке «О сервисе»"; font.pointSize: Theme.fontSmall + 1 }

    buttons: [
        CaptionButton {
            ctl: page.c("Cancel_in_out_BT")
            width: 160
            outlined: true
            onClicked: page.run("Cancel_in_out_BTClick")
        },
        CaptionButton {
            ctl: page.c("Go_in_out_BT")
            width: 160
            fill: Theme.green
            onClicked: page.run("Go_in_out_BTClick")
        }
    ]
}
