import QtQuick
import QtQuick.Controls.Basic
import Merko

// A fixed caption line of a window page.
Label {
    textFormat: Text.PlainText
    property bool title: false
    width: parent ? parent.width : implicitWidth
    wrapMode: Text.WordWrap
    color: title ? Theme.accentDark : Theme.textDim
    font.pointSize: title ? Theme.fontTitle : Theme.fontNormal
    font.bold: title
    horizontalAlignment: title ? Text.AlignHCenter : Text.AlignLeft
}
