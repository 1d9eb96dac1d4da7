import QtQuick
import Merko

// One section of the main area: the pages of its inner tab control, swiped sideways, with
// page dots in a band of their own along the bottom, so that they cover nothing of a page.
PageBase {
    id: section
    required property FormTabControl inner
    property bool dots: true
    default property alias pages: row.pages
    readonly property bool dotsShown: dots && inner.visiblePageCount > 1

    PageRow {
        id: row
        anchors.fill: parent
        anchors.bottomMargin: section.dotsShown ? pageDots.height + 2 * 4 : 0
        tabControl: section.inner
        swipeEnabled: true
        onSwiped: left => section.form.swipe(section.inner.objectName, left)
    }
    PageDots {
        id: pageDots
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 4
        tabControl: section.inner
        visible: section.dotsShown
    }
}
