import QtQuick
import Merko

// The feed of company and service messages.
ListPage {
    id: page
    required property TForm1 form

    ctl: form.TabItem11
    listCtl: form.forumLB
    searchCtl: form.SearchBox3
    backCtl: form.SpeedButton3
    forwardCtl: form.SpeedButton15
    title: "ЛЕНТА"
    subtitle: "Сообщения компаний и сервиса"
    onBackClicked: form.SpeedButton3Click()
    onForwardClicked: form.SpeedButton15Click()
    onRowChosen: row => form.forumLBItemClick(row)
    delegate: FeedRow {
        onTapped: shownRow => page.tapRow(shownRow)
    }

    // An expanded message is measured against the width its label gets in a row.
    Binding {
        target: page.form.forumLB
        property: "textWidth"
        value: page.listWidth - 15 - 5 - 3
    }
}
