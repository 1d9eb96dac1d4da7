import QtQuick
import Merko

// The rating of instruments, the first page of the client.
ListPage {
    id: page
    required property TForm1 form

    ctl: form.TabItem5
    listCtl: form.ratingLB
    searchCtl: form.SearchBox1
    menuCtl: form.Main_Menu_BT
    title: "РЕЙТИНГ KVIT"
    subtitle: "КОРПОРАТИВНЫЕ ОБЯЗАТЕЛЬСТВА"
    onMenuClicked: form.Main_Menu_BTClick()
    onRowChosen: row => form.ratingLBItemClick(row)
    delegate: InstrumentRow {
        onTapped: shownRow => page.tapRow(shownRow)
        onTileTapped: (number, tag) => page.form.infoKVITopen(number, tag)
        onBuyTapped: (number, tag) => page.form.buyKVITClick(number, tag)
    }
    // Until the first rows come, the loading indicator stands at the foot of the list.
    // The list makes its footer in the page's context; qmllint 6.4 cannot see that.
    // qmllint disable unqualified
    footer: Item {
        width: page.listWidth
        height: busy.visible ? busy.height + 2 * Theme.margin : 0
        CtlBusy {
            id: busy
            ctl: page.form.AniIndicator1
            anchors.centerIn: parent
        }
    }
    // qmllint enable unqualified
}
