import QtQuick
import QtQuick.Shapes

// The conversion picture: two arrows turning round each other on a dark green disc.
ShapeBox {
    Rectangle { x: 4; y: 4; width: 92; height: 92; radius: 46; color: "#006400" }
    Shape {
        ShapePath {
            strokeColor: "white"
            strokeWidth: 7
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            // Upper arc, left to right, with its head pointing down at the right.
            PathSvg { path: "M 26 46 A 25 25 0 0 1 74 42 M 64 38 L 74 46 L 82 35" }
        }
        ShapePath {
            strokeColor: "white"
            strokeWidth: 7
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            // Lower arc, right to left, with its head pointing up at the left.
            PathSvg { path: "M 74 54 A 25 25 0 0 1 26 58 M 36 62 L 26 54 L 18 65" }
        }
    }
}
