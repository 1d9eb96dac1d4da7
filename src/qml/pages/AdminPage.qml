import QtQuick
import Merko

// Transactions awaiting an administrator's approval.
ListPage {
    id: page
    required property TForm1 form

    ctl: form.AdminTab
    listCtl: form.admTransLB
    searchCtl: form.SearchBox5
    backCtl: form.SpeedButton18
    forwardCtl: form.SpeedButton19
    title: "Admin"
    onBackClicked: form.SpeedButton18Click()
    onForwardClicked: form.SpeedButton19Click()
    delegate: TransactionRow {
        lineHeights: [18, 12, 12, 24]
        fontSizes: [14, 9, 9, 9]
        lastLineWraps: true
        onTapped: shownRow => page.tapRow(shownRow)
        onButtonTapped: transId => page.form.okAdmTransBTClick(transId)
        onRejectTapped: transId => page.form.rejectAdmTransBTClick(transId)
    }
}
