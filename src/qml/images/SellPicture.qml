import QtQuick
import QtQuick.Shapes

// The sell picture: a shopping cart with an upward arrow rising from it, on a red disc.
ShapeBox {
    Rectangle { x: 4; y: 4; width: 92; height: 92; radius: 46; color: "#E53935" }
    CartShape { lift: 6 }
    Shape {
        ShapePath {
            strokeColor: "white"
            strokeWidth: 6
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: "M 55 56 L 55 16 M 45 26 L 55 16 L 65 26" }
        }
    }
}
