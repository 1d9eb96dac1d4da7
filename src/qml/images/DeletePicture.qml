import QtQuick
import QtQuick.Shapes

// The delete picture: a white cross on a red square.
ShapeBox {
    Rectangle { x: 6; y: 6; width: 88; height: 88; radius: 8; color: "#E53935" }
    Shape {
        ShapePath {
            strokeColor: "white"
            strokeWidth: 10
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathSvg { path: "M 32 32 L 68 68 M 68 32 L 32 68" }
        }
    }
}
