import QtQuick

// A picture drawn with shapes on a 100 × 100 grid, scaled as a vector to the largest square
// that fits the item and centred in it, so it stays sharp at any size. The layer smooths the
// edges of the shapes.
Item {
    id: box
    default property alias shapes: grid.data
    readonly property real side: Math.min(width, height)

    layer.enabled: side > 0
    layer.samples: 4
    layer.smooth: true

    Item {
        id: grid
        width: 100
        height: 100
        x: (box.width - box.side) / 2
        y: (box.height - box.side) / 2
        transformOrigin: Item.TopLeft
        scale: box.side / 100
    }
}
