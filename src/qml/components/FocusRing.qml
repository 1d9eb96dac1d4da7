import QtQuick
import Merko

// The ring around what the keyboard acts on: Enter or Space presses it. Drawn just outside its
// parent, over everything the parent shows. When it appears, the list or page that scrolls
// around its parent brings the parent into sight.
Rectangle {
    id: ring
    property bool shown: false
    property real inset: -3
    property bool drawn: true // false: only brings its parent into sight (a field draws its own focus)

    // Scrolls the nearest scrolling ancestor just enough to show the ring's parent whole.
    function reveal() {
        const target = ring.parent
        if (!target)
            return
        for (let f = target.parent; f; f = f.parent) {
            if (f instanceof Flickable) {
                const top = target.mapToItem(f.contentItem, 0, 0).y - 8
                const bottom = top + target.height + 16
                if (top < f.contentY)
                    f.contentY = Math.max(f.originY, top)
                else if (bottom > f.contentY + f.height)
                    f.contentY = Math.max(f.originY,
                                          Math.min(bottom - f.height, f.originY + f.contentHeight - f.height))
                return
            }
        }
    }

    anchors.fill: parent
    anchors.margins: inset
    visible: shown && drawn
    z: 100
    radius: 8
    color: "transparent"
    border.color: Theme.focusRing
    border.width: 2
    onShownChanged: if (shown) reveal()
}
