pragma Singleton
import QtQuick

// Colours, fonts and sizes shared by every screen of the client.
QtObject {
    readonly property string fontFamily: "DejaVu Sans"

    // The window sets these; `shown` is what a text holding money draws: its amounts on one line,
    // and as dots in discreet mode.
    property bool discreet: false
    property var masker: null // the window's state: its shown(text, whole)
    function shown(text, whole) {
        const hidden = discreet // a binding that draws money follows the mode
        return masker ? masker.shown(text, whole === true) : text
    }

    readonly property color accent: "#1E6FD9"
    readonly property color accentDark: "#1557B0"
    readonly property color green: "#20A060"
    readonly property color red: "#D63C3C"
    readonly property color orange: "#F08C1E"
    readonly property color background: "#EEF1F5"
    readonly property color card: "#FFFFFF"
    readonly property color text: "#1F2933"
    readonly property color textDim: "#6B7785"
    readonly property color divider: "#DDE2E8"
    readonly property color statusStrip: "#5B6570"
    readonly property color onlineStart: "#F5F5DC" // beige until the first reply
    readonly property color focusRing: "#FF8F00" // what the keyboard acts on; clear on blue, green and white

    // The window: the smallest size at which every page shows its texts whole (the width the
    // pages are laid out for; their lists scroll below that height), and the widest the
    // content column grows; a wider window shows its background on both sides of it.
    readonly property int windowMinWidth: 423
    readonly property int windowMinHeight: 480
    readonly property int columnMaxWidth: 600

    readonly property int toolBarHeight: 56
    readonly property int statusBarHeight: 22
    readonly property int tabStripHeight: 49
    readonly property int sideMenuWidth: 300
    readonly property int margin: 12
    readonly property int radius: 10

    readonly property int fontSmall: 8
    readonly property int fontNormal: 10
    readonly property int fontLarge: 12
    readonly property int fontTitle: 14
}
