import QtQuick
import Merko

// A page of a tab control: drawn for its page control and shown while the page is visible.
Rectangle {
    id: page
    required property TForm1 form
    required property FormControl ctl

    objectName: ctl.objectName
    visible: ctl.visible
    color: Theme.background
}
