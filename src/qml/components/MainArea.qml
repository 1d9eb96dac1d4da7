import QtQuick
import Merko

// The main area: the five sections side by side with the tab strip at the bottom.
Item {
    id: area
    required property TForm1 form
    readonly property FormTabControl ctl: form.mainTab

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
            ctl: area.form.TabItem1
            inner: area.form.TabControl2
            RatingPage { form: area.form }
            CardPage { form: area.form }
            InfoPage { form: area.form }
        }
        Section {
            form: area.form
            ctl: area.form.TabItem2
            inner: area.form.TabControl3
            PortfolioPage { form: area.form }
            BookmarksPage { form: area.form }
        }
        Section {
            form: area.form
            ctl: area.form.TabItem3
            inner: area.form.TabControl1
            AccountsPage { form: area.form }
            HistoryPage { form: area.form }
        }
        Section {
            form: area.form
            ctl: area.form.TabItem4
            inner: area.form.TabControl4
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
        pages: [area.form.TabItem1, area.form.TabItem2, area.form.TabItem3, area.form.TabItem4,
                area.form.TabItem7]
        onTabClicked: index => area.form.mainTabClick(index)
    }
}
