import QtQuick
import Merko

// The instruments the investor bookmarked.
ListPage {
    id: page
    required property TForm1 form

    ctl: form.TitleLabel2_2
    listCtl: form.markLB
    searchCtl: form.SearchBox2
    backCtl: form.SpeedButton2
    forwardCtl: form.SpeedButton11
    title: "ЗАКЛАДКИ"
    onBackClicked: form.SpeedButton2Click()
    onForwardClicked: form.SpeedButton11Click()
    onRowChosen: row => form.markLBItemClick(row)
    delegate: InstrumentRow {
        rightTopMargin: 3
        rightBottomMargin: 3
        rightRightMargin: 0
        onTapped: shownRow => page.tapRow(shownRow)
        onTileTapped: (number, tag) => page.form.infoKVITopen(number, tag)
        onDeleteTapped: markId => page.form.delMarkKVITClick(markId)
    }
}
