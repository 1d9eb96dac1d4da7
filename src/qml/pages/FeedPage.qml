import QtQuick
import QtQuick.Layouts
import Merko

// The feed of company and service messages.
PageBase {
    id: page
    ctl: form.TabItem11

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBarBox {
            Layout.fillWidth: true
            title: "ЛЕНТА"
            subtitle: "Сообщения компаний и сервиса"
            leftItems: PageButton {
                ctl: page.form.SpeedButton3
                onClicked: page.form.SpeedButton3Click()
            }
            rightItems: PageButton {
                ctl: page.form.SpeedButton15
                forward: true
                onClicked: page.form.SpeedButton15Click()
            }
        }
        CtlList {
            id: list
            ctl: page.form.forumLB
            Layout.fillWidth: true
            Layout.fillHeight: true
            onRowClicked: index => page.form.forumLBItemClick(index)
            delegate: FeedRow {
                onTapped: shownRow => list.tapRow(shownRow)
            }
            // The list makes its header in the page's context; qmllint 6.4 cannot see that
            // without ComponentBehavior: Bound, which Qt 6.4 refuses for list headers.
            // qmllint disable unqualified
            header: Column {
                width: list.width
                padding: Theme.margin
                SearchField {
                    ctl: page.form.SearchBox3
                    width: parent.width - 2 * Theme.margin
                }
            }
            // qmllint enable unqualified
        }
    }
    // An expanded message is measured against the width its label gets in a row.
    Binding {
        target: page.form.forumLB
        property: "textWidth"
        value: list.width - 15 - 5 - 3
    }
}
