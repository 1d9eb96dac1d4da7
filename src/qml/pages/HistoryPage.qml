import QtQuick
import Merko

// The transaction history.
ListPage {
    id: page
    required property TForm1 form

    ctl: form.TabItem18
    listCtl: form.transLB
    searchCtl: form.SearchBox4
    backCtl: form.SpeedButton8
    forwardCtl: form.SpeedButton14
    title: "ИСТОРИЯ"
    subtitle: "Последние транзакции"
    onBackClicked: form.SpeedButton8Click()
    onForwardClicked: form.SpeedButton14Click()
    delegate: TransactionRow {
        onTapped: shownRow => page.tapRow(shownRow)
        onButtonTapped: transId => page.form.delTransBTClick(transId)
    }
}
