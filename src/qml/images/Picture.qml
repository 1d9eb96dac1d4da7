import QtQuick
import QtQuick.Controls.Basic
import Merko

// The client's small pictures by name: the row pictures (buy, sell, delete, done, waiting for
// profit), the currencies (RUR, USD, EUR) and the transaction kinds (convert, outcome, income).
// An empty or unknown name draws nothing.
Item {
    id: picture
    property string kind: ""

    implicitWidth: 40
    implicitHeight: 40

    readonly property var glyphs: ({
        "convert": { fill: "#1E6FD9", glyph: "⇄" },
        "outcome": { fill: "#D63C3C", glyph: "↗" },
        "income": { fill: "#20A060", glyph: "↙" }
    })

    Component { id: buy; BuyPicture {} }
    Component { id: sell; SellPicture {} }
    Component { id: remove; DeletePicture {} }
    Component { id: done; DonePicture {} }
    Component { id: waitProfit; WaitProfitPicture {} }
    Component { id: currency; CurrencyPicture { currency: picture.kind } }
    Component {
        id: glyph
        Item {
            Rectangle {
                id: disc
                anchors.centerIn: parent
                width: Math.min(parent.width, parent.height)
                height: width
                radius: width / 2
                color: picture.glyphs[picture.kind].fill
                Label {
                    anchors.centerIn: parent
                    text: picture.glyphs[picture.kind].glyph
                    color: "white"
                    font.pointSize: Math.max(6, disc.width * 0.36)
                    font.bold: true
                }
            }
        }
    }

    Loader {
        anchors.fill: parent
        sourceComponent: {
            switch (picture.kind) {
            case "buy": return buy
            case "sell": return sell
            case "delete": case "del": return remove
            case "done": return done
            case "waitProfit": return waitProfit
            case "RUR": case "USD": case "EUR": return currency
            default: return picture.glyphs[picture.kind] ? glyph : null
            }
        }
    }
}
