import QtQuick
import QtQuick.Controls.Basic
import Merko

// The client's small pictures: transaction kinds (buy, sell, delete, waiting for profit, done,
// convert, outcome, income) and currencies (USD, EUR, RUR), each a coloured disc with a glyph.
Item {
    id: picture
    property string kind: ""

    readonly property var looks: ({
        "buy": { fill: "#20A060", glyph: "+" },
        "sell": { fill: "#F08C1E", glyph: "−" },
        "del": { fill: "#D63C3C", glyph: "✕" },
        "waitProfit": { fill: "#7B61D1", glyph: "" },
        "done": { fill: "#20A060", glyph: "✓" },
        "convert": { fill: "#1E6FD9", glyph: "⇄" },
        "outcome": { fill: "#D63C3C", glyph: "↗" },
        "income": { fill: "#20A060", glyph: "↙" },
        "USD": { fill: "#2E7D32", glyph: "$" },
        "EUR": { fill: "#1565C0", glyph: "€" },
        "RUR": { fill: "#C62828", glyph: "₽" }
    })
    readonly property var look: looks[kind] ?? { fill: "#AEB9C5", glyph: "?" }

    implicitWidth: 40
    implicitHeight: 40

    Rectangle {
        id: disc
        anchors.centerIn: parent
        width: Math.min(picture.width, picture.height)
        height: width
        radius: width / 2
        color: picture.look.fill

        Label {
            anchors.centerIn: parent
            text: picture.look.glyph
            color: "white"
            font.pointSize: Math.max(6, disc.width * 0.36)
            font.bold: true
        }
        // Clock hands for the waiting picture.
        Item {
            visible: picture.kind === "waitProfit"
            anchors.fill: parent
            Rectangle {
                anchors.centerIn: parent
                width: disc.width * 0.62; height: width; radius: width / 2
                color: "transparent"; border.color: "white"; border.width: Math.max(1.5, disc.width * 0.06)
            }
            Rectangle {
                x: disc.width / 2 - width / 2; y: disc.width * 0.28
                width: Math.max(1.5, disc.width * 0.06); height: disc.width * 0.24
                color: "white"
            }
            Rectangle {
                x: disc.width / 2 - Math.max(1.5, disc.width * 0.06) / 2; y: disc.width / 2 - height / 2
                width: disc.width * 0.2; height: Math.max(1.5, disc.width * 0.06)
                color: "white"
            }
        }
    }
}
