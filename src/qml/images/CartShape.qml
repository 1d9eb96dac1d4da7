import QtQuick
import QtQuick.Shapes

// A white shopping cart on the 100-unit grid of a ShapeBox; `lift` moves it down to leave
// room above the basket.
Shape {
    id: cart
    property real lift: 0

    ShapePath {
        strokeColor: "white"
        strokeWidth: 6
        fillColor: "transparent"
        capStyle: ShapePath.RoundCap
        joinStyle: ShapePath.RoundJoin
        startX: 22; startY: 30 + cart.lift
        PathLine { x: 31; y: 30 + cart.lift }
        PathLine { x: 39; y: 61 + cart.lift }
        PathLine { x: 70; y: 61 + cart.lift }
        PathLine { x: 77; y: 39 + cart.lift }
        PathLine { x: 34; y: 39 + cart.lift }
    }
    ShapePath {
        strokeColor: "transparent"
        fillColor: "white"
        PathSvg { path: "M 37 " + (71 + cart.lift) + " a 5 5 0 1 0 10 0 a 5 5 0 1 0 -10 0 Z" }
        PathSvg { path: "M 62 " + (71 + cart.lift) + " a 5 5 0 1 0 10 0 a 5 5 0 1 0 -10 0 Z" }
    }
}
