import QtQuick

// The buy picture: a white shopping cart on a red disc.
ShapeBox {
    Rectangle { x: 4; y: 4; width: 92; height: 92; radius: 46; color: "#E53935" }
    CartShape { lift: 2 }
}
