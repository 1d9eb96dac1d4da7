import QtQuick
import QtQuick.Controls.Basic
import Merko

// The client's small pictures by name: the row pictures (buy, sell, delete, done, waiting for
// profit), the currencies (RUR, USD, EUR) and the transaction kinds (convert, outcome, income).
// An empty or unknown name draws nothing. Only the picture named is made.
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
    readonly property var glyphShown: glyphs[kind]
    readonly property bool currencyShown: kind === "RUR" || kind === "USD" || kind === "EUR"

    Component { id: buy; BuyPicture {} }
    Component { id: sell; SellPicture {} }
    Component { id: remove; DeletePicture {} }
    Component { id: done; DonePicture {} }
    Component { id: waitProfit; WaitProfitPicture {} }
    Component { id: currency; CurrencyPicture {} }
    Component { id: glyph; GlyphPicture {} }

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: {
            switch (picture.kind) {
            case "buy": return buy
            case "sell": return sell
            case "delete": case "del": return remove
            case "done": return done
            case "waitProfit": return waitProfit
            default:
                return picture.currencyShown ? currency : picture.glyphShown ? glyph : null
            }
        }
    }
    Binding {
        target: loader.item
        when: picture.currencyShown
        property: "currency"
        value: picture.kind
    }
    Binding {
        target: loader.item
        when: picture.glyphShown !== undefined
        property: "fill"
        value: picture.glyphShown ? picture.glyphShown.fill : "transparent"
    }
    Binding {
        target: loader.item
        when: picture.glyphShown !== undefined
        property: "glyph"
        value: picture.glyphShown ? picture.glyphShown.glyph : ""
    }
}
