import QtQuick
import Merko

// The main area: the five sections side by side with the tab strip at the bottom.
Item {
    id: area
    required property var form
    readonly property var ctl: form.c("mainTab")
    readonly property var sectionPages: [form.c("TabItem1"), form.c("TabItem2"), form.c("TabItem3"),
                                         form.c("TabItem4"), form.c("TabItem7")]

    objectName: "mainTab"
    visible: ctl.visible

    PageRow {
        objectName: "mainTabPages"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: strip.top
        tabControl: area.ctl

        Section {
            form: area.form
            name: "TabItem1"
            innerName: "TabControl2"
            RatingPage { form: area.form }
            CardPage { form: area.form }
            InfoPage { form: area.form }
        }
        Section {
            form: area.form
            name: "TabItem2"
            innerName: "TabControl3"
            PortfolioPage { form: area.form }
            BookmarksPage { form: area.form }
        }
        Section {
            form: area.form
            name: "TabItem3"
            innerName: "TabControl1"
            AccountsPage { form: area.form }
            HistoryPage { form: area.form }
        }
        Section {
            form: area.form
            name: "TabItem4"
            innerName: "TabControl4"
            CorrespondencePage { form: area.form }
            FeedPage { form: area.form }
        }
        ProfileSection {
            form: area.form
        }
    }

    TabStrip {
        id: strip
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        tabControl: area.ctl
        pages: area.sectionPages
        onTabClicked: index => area.form.mainTabClick(index)
    }
}
