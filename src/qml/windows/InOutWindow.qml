import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Merko

// Deposits and withdrawals: amount, payment type, the saved card, wallet or bank account,
// and the escrow agent's details with their copy buttons.
WindowPage {
    id: page
    ctl: form.in_out_Tab
    firstField: amount
    acceptButton: go
    cancelButton: cancel

    component CopyRow: RowLayout {
        id: copyRow
        required property FormControl field
        required property FormControl button
        signal copy()
        property alias edit: edit
        width: parent.width
        CtlField {
            id: edit
            ctl: copyRow.field
            Layout.fillWidth: true
            readOnly: true
        }
        CaptionButton {
            ctl: copyRow.button
            implicitWidth: 80
            outlined: true
            onClicked: copyRow.copy()
        }
    }

    Connections {
        target: page.form
        function onSelectAllRequested(name) {
            for (const row of [card1, purse1, card2]) {
                if (row.field.objectName === name)
                    row.edit.selectAll()
            }
        }
    }

    CtlLabel {
        ctl: page.form.in_out_header
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        designColor: Theme.accentDark
        font.pointSize: Theme.fontTitle
        font.bold: true
    }
    Caption { text: "Укажите сумму и способ" }
    AmountField {
        id: amount
        ctl: page.form.in_out_sum
        width: parent.width
    }
    CtlCombo {
        ctl: page.form.in_out_typeCB
        width: parent.width
        onActivated: page.form.in_out_typeCBChange()
    }

    Caption { text: "Выберите банковский счет или добавьте новый"; visible: bankAcc.ctl.visible }
    RowLayout {
        width: parent.width
        visible: bankAcc.ctl.visible || addBankAcc.ctl.visible
        CtlCombo {
            id: bankAcc
            ctl: page.form.bankAccCB
            Layout.fillWidth: true
        }
        CaptionButton {
            id: addBankAcc
            ctl: page.form.Button12
            implicitWidth: 44
            text: "+"
            onClicked: page.form.Button12Click()
        }
    }

    Caption { text: "Выберите свою карту из сохранённых"; visible: cards.ctl.visible }
    CtlCombo {
        id: cards
        ctl: page.form.cardsSel
        width: parent.width
    }
    Caption { text: "или введите номер новой карты"; visible: cardNum.ctl.visible }
    CtlField {
        id: cardNum
        ctl: page.form.cardNum
        width: parent.width
        inputMethodHints: Qt.ImhDigitsOnly
    }

    Caption { text: "Выберите свой кошелёк из сохранённых"; visible: purses.ctl.visible }
    CtlCombo {
        id: purses
        ctl: page.form.purseSel
        width: parent.width
    }
    Caption { text: "или введите новый кошелёк"; visible: purse.ctl.visible }
    CtlField {
        id: purse
        ctl: page.form.purse
        width: parent.width
    }

    Caption { text: "Карта эскроу-агента для перевода (Тинькофф Банк)"; visible: card2.edit.ctl.visible }
    CopyRow {
        id: card2
        field: page.form.escrowCardEdit_2
        button: page.form.Button18
        onCopy: page.form.Button18Click()
    }

    Caption { text: "Карта эскроу-агента для перевода (Сбербанк)"; visible: card1.edit.ctl.visible }
    CopyRow {
        id: card1
        field: page.form.escrowCardEdit
        button: page.form.Button1
        onCopy: page.form.Button1Click()
    }
    Caption { text: "Номер кошелька эскроу-агента для перевода"; visible: purse1.edit.ctl.visible }
    CopyRow {
        id: purse1
        field: page.form.escrowWMpurse
        button: page.form.Button2
        onCopy: page.form.Button2Click()
    }
    // The buttons right below the fields of the chosen way, the notes under them.
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        topPadding: 6
        bottomPadding: 6
        spacing: 12
        CaptionButton {
            id: cancel
            ctl: page.form.Cancel_in_out_BT
            width: 160
            outlined: true
            onClicked: page.form.Cancel_in_out_BTClick()
        }
        CaptionButton {
            id: go
            ctl: page.form.Go_in_out_BT
            width: 160
            fill: Theme.green
            focusPolicy: Qt.StrongFocus
            onClicked: page.form.Go_in_out_BTClick()
            // Leaving the button tidies the typed amount.
            onActiveFocusChanged: if (!activeFocus) page.form.Go_in_out_BTExit()
        }
    }
    Caption { text: "Услуги эскроу-агентов предоставляются БЕСПЛАТНО!"; color: Theme.green; font.bold: true }
    Caption { text: "Комиссии сервиса приведены на вкладке «О сервисе»"; font.pointSize: Theme.fontSmall + 1 }
}
