import QtQuick
import QtQuick.Layouts
import Merko

// The rating of instruments, the first page of the client.
PageBase {
    id: page
    ctl: form.TabItem5

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBarBox {
            Layout.fillWidth: true
            title: "РЕЙТИНГ KVIT"
            subtitle: "КОРПОРАТИВНЫЕ ОБЯЗАТЕЛЬСТВА"
            leftItems: PageButton {
                ctl: page.form.Main_Menu_BT
                glyph: "☰"
                onClicked: page.form.Main_Menu_BTClick()
            }
        }
        CtlList {
            id: list
            ctl: page.form.ratingLB
            Layout.fillWidth: true
            Layout.fillHeight: true
            onRowClicked: row => page.form.ratingLBItemClick(row)
            delegate: InstrumentRow {
                onTapped: shownRow => list.tapRow(shownRow)
                onTileTapped: (number, tag) => page.form.infoKVITopen(number, tag)
                onBuyTapped: (number, tag) => page.form.buyKVITClick(number, tag)
            }
            // The list makes its header in the page's context; qmllint 6.4 cannot see that
            // without ComponentBehavior: Bound, which Qt 6.4 refuses for list headers.
            // qmllint disable unqualified
            header: Column {
                width: list.width
                padding: Theme.margin
                spacing: 8
                SearchField {
                    ctl: page.form.SearchBox1
                    width: parent.width - 2 * Theme.margin
                }
            }
            // Until the first rows come, the loading indicator stands at the foot of the list.
            footer: Item {
                width: list.width
                height: busy.visible ? busy.height + 2 * Theme.margin : 0
                CtlBusy {
                    id: busy
                    ctl: page.form.AniIndicator1
                    anchors.centerIn: parent
                }
            }
            // qmllint enable unqualified
        }
    }
}
