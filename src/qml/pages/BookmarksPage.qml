import QtQuick
import QtQuick.Layouts
import Merko

// The instruments the investor bookmarked.
PageBase {
    id: page
    ctl: form.TitleLabel2_2

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBarBox {
            Layout.fillWidth: true
            title: "ЗАКЛАДКИ"
            leftItems: PageButton {
                ctl: page.form.SpeedButton2
                onClicked: page.form.SpeedButton2Click()
            }
            rightItems: PageButton {
                ctl: page.form.SpeedButton11
                forward: true
                onClicked: page.form.SpeedButton11Click()
            }
        }
        CtlList {
            id: list
            ctl: page.form.markLB
            Layout.fillWidth: true
            Layout.fillHeight: true
            onRowClicked: row => page.form.markLBItemClick(row)
            delegate: InstrumentRow {
                rightTopMargin: 3
                rightBottomMargin: 3
                rightRightMargin: 0
                onTapped: shownRow => list.tapRow(shownRow)
                onTileTapped: (number, tag) => page.form.infoKVITopen(number, tag)
                onDeleteTapped: markId => page.form.delMarkKVITClick(markId)
            }
            // The list makes its header in the page's context; qmllint 6.4 cannot see that
            // without ComponentBehavior: Bound, which Qt 6.4 refuses for list headers.
            // qmllint disable unqualified
            header: Column {
                width: list.width
                padding: Theme.margin
                SearchField {
                    ctl: page.form.SearchBox2
                    width: parent.width - 2 * Theme.margin
                }
            }
            // qmllint enable unqualified
        }
    }
}
