import QtQuick
import Merko

// A band or a line that acts on a tap, and from the keyboard once Tab has reached it (Enter or
// Space, with its ring), named for screen readers. Nothing acts while `acting` is false.
Rectangle {
    id: pressable
    signal activated()
    property bool acting: true
    property string name: ""
    property real ringInset: 1
    property real ringRadius: 2
    readonly property bool pressed: tap.pressed

    function act() {
        if (acting)
            activated()
    }

    activeFocusOnTab: acting
    Accessible.role: Accessible.Button
    Accessible.name: name
    Accessible.onPressAction: act()
    Keys.onReturnPressed: act()
    Keys.onEnterPressed: act()
    Keys.onSpacePressed: act()

    TapHandler {
        id: tap
        enabled: pressable.acting
        onTapped: pressable.activated()
    }
    FocusRing {
        shown: pressable.activeFocus
        inset: pressable.ringInset
        radius: pressable.ringRadius
    }
}
