import QtQuick
import Merko

// The pages of a tab control, showing the active one. Hidden pages take no place in the row,
// so a move never passes over them. A move of the tab control slides forward, whichever page
// it goes to: the new page comes in from the right while the old one leaves to the left. A
// page set directly appears at once.
//
// With swipes enabled, a horizontal drag (mouse, touch) or horizontal scroll (touchpad) over
// the pages reports one swipe per gesture once it travels `swipeDistance` and clearly
// dominates the vertical travel, so vertical scrolling of the lists inside never swipes.
Item {
    id: row
    required property FormTabControl tabControl
    property bool swipeEnabled: false
    property real swipeDistance: 60
    default property alias pages: strip.data
    signal swiped(bool left)

    // The slide under way: the page leaving, and how far the new one has come in (1: done).
    property int leaving: -1
    property real progress: 1
    property int shown: -1

    objectName: tabControl.objectName
    clip: true

    // Place of a page in the row: the number of visible pages before it.
    function slotOf(index) {
        let slot = 0
        for (let i = 0; i < index && i < strip.children.length; ++i) {
            if (strip.children[i].ctl.visible)
                ++slot
        }
        return slot
    }

    // Where a page stands: the active one on screen (or coming in from the right), the one
    // leaving on its way out to the left, the others beside the active one, out of sight.
    function placeOf(index) {
        const active = tabControl.activeIndex
        if (index === active)
            return (1 - progress) * width
        if (index === leaving && progress < 1)
            return -progress * width
        return (slotOf(index) - slotOf(active)) * width
    }

    function follow(animate) {
        const from = shown
        shown = tabControl.activeIndex
        if (animate && visible && from >= 0 && from !== shown) {
            slide.restart() // stopping a slide under way forgets its leaving page
            leaving = from
        } else {
            slide.stop()
            leaving = -1
            progress = 1
        }
    }

    function dominates(dx, dy) {
        return Math.abs(dx) >= swipeDistance && Math.abs(dx) > 2 * Math.abs(dy)
    }

    Item {
        id: strip
        width: row.width
        height: row.height
    }

    NumberAnimation {
        id: slide
        target: row
        property: "progress"
        from: 0
        to: 1
        duration: 260
        easing.type: Easing.OutCubic
        onStopped: row.leaving = -1
    }

    Component.onCompleted: {
        for (let i = 0; i < strip.children.length; ++i) {
            const page = strip.children[i]
            page.x = Qt.binding(() => row.placeOf(i))
            page.width = Qt.binding(() => row.width)
            page.height = Qt.binding(() => row.height)
            // Pages out of sight take no keyboard: Tab walks the page on screen only.
            page.enabled = Qt.binding(() => i === row.tabControl.activeIndex || (i === row.leaving && row.progress < 1))
        }
        follow(false)
    }
    onVisibleChanged: follow(false)

    Connections {
        target: row.tabControl
        function onActiveIndexChanged() { row.follow(row.tabControl.lastMoveSlides) }
    }

    DragHandler {
        id: drag
        property bool fired: false

        enabled: row.swipeEnabled
        target: null
        yAxis.enabled: false
        dragThreshold: 16
        onActiveChanged: fired = false
        onCentroidChanged: {
            if (!active || fired)
                return
            const dx = centroid.scenePosition.x - centroid.scenePressPosition.x
            const dy = centroid.scenePosition.y - centroid.scenePressPosition.y
            if (row.dominates(dx, dy)) {
                fired = true
                row.swiped(dx < 0)
            }
        }
    }

    // Touchpads scroll sideways instead of dragging; a pause ends the gesture.
    WheelHandler {
        id: wheel
        property real dx: 0
        property real dy: 0
        property bool fired: false

        enabled: row.swipeEnabled
        target: null
        orientation: Qt.Horizontal
        onWheel: event => {
            const pixels = event.pixelDelta.x !== 0 || event.pixelDelta.y !== 0
            dx += pixels ? event.pixelDelta.x : event.angleDelta.x / 2
            dy += pixels ? event.pixelDelta.y : event.angleDelta.y / 2
            quiet.restart()
            if (!fired && row.dominates(dx, dy)) {
                fired = true
                row.swiped(dx < 0)
            }
        }
    }
    Timer {
        id: quiet
        interval: 300
        onTriggered: {
            wheel.dx = 0
            wheel.dy = 0
            wheel.fired = false
        }
    }
}
