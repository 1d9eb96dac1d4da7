import QtQuick
import Merko

// A page of a tab control: named after its page control and shown while the page is visible.
Rectangle {
    id: page
    required property var form
    required property string name
    readonly property var ctl: form.c(name)

    function c(controlName) { return form.c(controlName) }

    // Runs the handler of that name when the window has one. Handlers of the commands are
    // added as their rules are written; until then the button does nothing.
    function run(handler, ...args) {
        if (typeof form[handler] === "function")
            form[handler](...args)
    }

    objectName: name
    visible: ctl.visible
    color: Theme.background
}
