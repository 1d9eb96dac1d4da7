import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Merko

// The money accounts with their totals, the exchange rates and the document links.
ListPage {
    id: page
    required property TForm1 form

    ctl: form.TabItem15
    listCtl: form.accLB
    backCtl: form.SpeedButton10
    forwardCtl: form.SpeedButton7
    title: "МОИ СЧЕТА"
    subtitleCtl: form.readyTotal
    subtitleIsTotal: true
    totalColor: "#1E90FF" // dodger blue
    onBackClicked: form.SpeedButton10Click()
    onForwardClicked: form.SpeedButton7Click()
    // A tap on an account outside its buttons goes where a portfolio row's goes.
    onRowChosen: row => form.portfelLBItemClick(row)

    // The rate table: a three-column grid of 13-point dim grey labels, centred.
    component RateText: Label {
        textFormat: Text.PlainText
        width: parent.width / 3
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        color: "#696969" // dim grey
        font.pointSize: 13
    }
    // A line of the totals block.
    component TotalLine: CtlLabel {
        width: parent.width
        amounts: true
        font.pointSize: 13
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
    }
    component RateCell: CtlLabel {
        width: parent.width / 3
        horizontalAlignment: Text.AlignHCenter
        designColor: "#696969"
        font.pointSize: 13
        wrapMode: Text.Wrap
        elide: Text.ElideNone
    }

    delegate: AccountRow {
        onTapped: shownRow => page.tapRow(shownRow)
        onDepositTapped: (tag, tagFloat, tagString, readyText) =>
            page.form.inBTClick(tag, tagFloat, tagString, readyText)
        onWithdrawalTapped: (tag, tagFloat, tagString, readyText) =>
            page.form.outBTClick(tag, tagFloat, tagString, readyText)
        onConversionTapped: (tag, tagFloat, tagString, readyText) =>
            page.form.convBTClick(tag, tagFloat, tagString, readyText)
    }
    // The list makes its header in the page's context; qmllint 6.4 cannot see that
    // without ComponentBehavior: Bound, which Qt 6.4 refuses for list headers.
    // qmllint disable unqualified
    header: Column {
        width: page.listWidth
        InfoCard {
            ctl: page.form.ListBoxHeader1
            width: parent.width
            TotalLine { ctl: page.form.balanceTot; designColor: "#696969" } // dim grey
            TotalLine { ctl: page.form.waitRechTot; designColor: "#006400" } // dark green
            TotalLine { ctl: page.form.blockTot; designColor: "#FF0000" } // red
        }
    }
    // The rates stand at the foot of the list, after the accounts.
    footer: Item {
        id: rateTable
        readonly property FormControl ctl: page.form.ListBoxHeader3
        readonly property string text: ctl.text
        objectName: "ListBoxHeader3"
        visible: ctl.visible
        width: page.listWidth
        height: visible ? rates.height + 24 : 0

        Grid {
            id: rates
            x: Theme.margin
            y: 12
            width: parent.width - 2 * Theme.margin
            columns: 3
            rowSpacing: 6
            verticalItemAlignment: Grid.AlignVCenter
            RateText { text: rateTable.text }
            RateText { text: "Продажа" }
            RateText { text: "Покупка" }
            RateText { text: "USD/RUR" }
            RateCell { ctl: page.form.USDRUR_BID }
            RateCell { ctl: page.form.USDRUR_ASK }
            RateText { text: "EUR/USD" }
            RateCell { ctl: page.form.EURUSD_BID }
            RateCell { ctl: page.form.EURUSD_ASK }
        }
    }
    // qmllint enable unqualified
    Row {
        Layout.fillWidth: true
        Layout.margins: Theme.margin
        spacing: 8
        CaptionButton {
            ctl: page.form.Button19
            shapeName: "RoundRect7"
            width: (parent.width - 8) / 2
            outlined: true
            onClicked: page.form.goBankRekvBTClick()
        }
        CaptionButton {
            ctl: page.form.Button23
            shapeName: "RoundRect8"
            width: (parent.width - 8) / 2
            outlined: true
            onClicked: page.form.goCustAgrBTClick()
        }
    }
}
