import QtQuick
import Merko

// One section of the main area: the pages of its inner tab control, swiped sideways, with
// page dots along the bottom.
PageBase {
    id: section
    required property FormTabControl inner
    property bool dots: true
    default property alias pages: row.pages

    PageRow {
        id: row
        anchors.fill: parent
        tabControl: section.inner
        swipeEnabled: true
        onSwiped: left => section.form.swipe(section.inner.objectName, left)
    }
    PageDots {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 6
        tabControl: section.inner
        visible: section.dots && section.inner.visiblePageCount > 1
    }
}
