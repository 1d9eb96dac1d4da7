import QtQuick
import QtQuick.Layouts
import Merko

// The instruments the investor bookmarked.
PageBase {
    id: page
    name: "TitleLabel2_2"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBarBox {
            Layout.fillWidth: true
            title: "ЗАКЛАДКИ"
            leftItems: PageButton {
                ctl: page.c("SpeedButton2")
                onClicked: page.form.SpeedButton2Click()
            }
            rightItems: PageButton {
                ctl: page.c("SpeedButton11")
                forward: true
                onClicked: page.form.SpeedButton11Click()
            }
        }
        CtlList {
            id: list
            ctl: page.c("markLB")
            Layout.fillWidth: true
            Layout.fillHeight: true
            onRowClicked: row => page.run("markLBItemClick", row)
            delegate: InstrumentRow {
                rightTopMargin: 3
                rightBottomMargin: 3
                rightRightMargin: 0
                onTapped: shownRow => list.tapRow(shownRow)
                onTileTapped: (number, tag) => page.run("infoKVITopen", number, tag)
                onDeleteTapped: markId => page.run("delMarkKVITClick", markId)
            }
            header: Column {
                width: list.width
                padding: Theme.margin
                SearchField {
                    ctl: page.c("SearchBox2")
                    width: parent.width - 2 * Theme.margin
                }
            }
        }
    }
}
