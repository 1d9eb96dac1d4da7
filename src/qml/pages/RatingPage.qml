import QtQuick
import QtQuick.Layouts
import Merko

// The rating of instruments, the first page of the client.
PageBase {
    id: page
    name: "TabItem5"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBarBox {
            Layout.fillWidth: true
            title: "РЕЙТИНГ KVIT"
            subtitle: "КОРПОРАТИВНЫЕ ОБЯЗАТЕЛЬСТВА"
            leftItems: PageButton {
                ctl: page.c("Main_Menu_BT")
                glyph: "☰"
                onClicked: page.form.Main_Menu_BTClick()
            }
        }
        CtlList {
            id: list
            ctl: page.c("ratingLB")
            Layout.fillWidth: true
            Layout.fillHeight: true
            onRowClicked: row => page.run("ratingLBItemClick", row)
            delegate: InstrumentRow {
                onTapped: shownRow => list.tapRow(shownRow)
                onTileTapped: (number, tag) => page.run("infoKVITopen", number, tag)
                onBuyTapped: (number, tag) => page.run("buyKVITClick", number, tag)
            }
            header: Column {
                width: list.width
                padding: Theme.margin
                spacing: 8
                SearchField {
                    ctl: page.c("SearchBox1")
                    width: parent.width - 2 * Theme.margin
                }
                CtlBusy {
                    ctl: page.c("AniIndicator1")
                    anchors.horizontalCenter: parent.horizontalCenter
                }
            }
        }
    }
}
