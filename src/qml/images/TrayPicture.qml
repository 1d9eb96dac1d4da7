import QtQuick
import QtQuick.Shapes

// The deposit and withdrawal pictures: a tray on dark green with an arrow going down into it
// (`outgoing` false) or rising out of it.
ShapeBox {
    id: picture
    property bool outgoing: false

    Rectangle { x: 4; y: 4; width: 92; height: 92; radius: 18; color: "#006400" }
    Shape {
        ShapePath {
            strokeColor: "white"
            strokeWidth: 7
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            // The tray.
            PathSvg { path: "M 22 58 L 22 76 L 78 76 L 78 58" }
        }
        ShapePath {
            strokeColor: "white"
            strokeWidth: 7
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg {
                path: picture.outgoing ? "M 50 62 L 50 18 M 36 32 L 50 18 L 64 32"
                                       : "M 50 18 L 50 62 M 36 48 L 50 62 L 64 48"
            }
        }
    }
}
