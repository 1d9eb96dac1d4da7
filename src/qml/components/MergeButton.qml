import QtQuick
import Merko

// The merge button `goUnionBT`: a blue bar, lighter under the pointer, white caption.
CaptionButton {
    id: button
    required property TForm1 form

    ctl: form.goUnionBT
    fill: "#FF3388CC"
    hoverFill: "#FF51A6EA"
    implicitHeight: 44
    onClicked: button.form.goUnionBTClick()
}
