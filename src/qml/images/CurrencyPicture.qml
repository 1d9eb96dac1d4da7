import QtQuick
import QtQuick.Controls.Basic

// A currency picture: the sign of RUR, USD or EUR on a disc of the currency's colour.
ShapeBox {
    id: picture
    property string currency: "RUR"

    readonly property var looks: ({
        "RUR": { fill: "#C62828", sign: "₽" },
        "USD": { fill: "#2E7D32", sign: "$" },
        "EUR": { fill: "#1565C0", sign: "€" }
    })
    readonly property var look: looks[currency] ?? { fill: "#AEB9C5", sign: "" }

    Rectangle {
        x: 4; y: 4; width: 92; height: 92; radius: 46
        color: picture.look.fill
        Label {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: picture.look.sign
            color: "white"
            font.pixelSize: 56
            font.bold: true
        }
    }
}
