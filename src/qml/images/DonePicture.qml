import QtQuick
import QtQuick.Shapes

// The done picture: a green tick in a green circle.
ShapeBox {
    Rectangle {
        x: 8; y: 8; width: 84; height: 84; radius: 42
        color: "transparent"
        border.color: "#2E9E44"
        border.width: 7
    }
    Shape {
        ShapePath {
            strokeColor: "#2E9E44"
            strokeWidth: 10
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: "M 29 51 L 44 66 L 72 36" }
        }
    }
}
