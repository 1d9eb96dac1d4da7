import QtQuick
import QtQuick.Shapes

// The waiting-for-profit picture: an open hand held out under falling coins.
ShapeBox {
    // Coins: gold discs with a darker rim.
    Repeater {
        model: [[38, 10, 20], [62, 24, 18], [40, 38, 16]]
        Rectangle {
            required property var modelData
            x: modelData[0]; y: modelData[1]; width: modelData[2]; height: width; radius: width / 2
            color: "#F6C343"
            border.color: "#C8921A"
            border.width: 3
        }
    }
    Shape {
        // The sleeve.
        ShapePath {
            strokeColor: "transparent"
            fillColor: "#3F5AA8"
            PathSvg { path: "M 4 62 L 18 62 L 18 92 L 4 92 Z" }
        }
        // The palm with its thumb, held flat and open to the right.
        ShapePath {
            strokeColor: "#B9855E"
            strokeWidth: 2
            fillColor: "#F2C9A0"
            joinStyle: ShapePath.RoundJoin
            PathSvg {
                path: "M 18 64 L 34 64 Q 42 58 52 60 L 62 62 Q 68 64 64 69 L 50 69 "
                    + "L 86 68 Q 95 69 93 76 Q 91 81 84 81 L 62 82 Q 54 90 44 90 L 18 90 Z"
            }
        }
    }
}
