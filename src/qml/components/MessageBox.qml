import QtQuick
import QtQuick.Controls.Basic
import Merko

// The modal message box: a text with OK, or a question with "Да" and "Нет". The app's
// dialogs open it and wait for `answered`.
Popup {
    id: box
    property bool confirming: false
    property alias text: message.text
    signal answered(bool yes)

    function ask(text, confirm) {
        message.text = text
        confirming = confirm
        open()
        if (confirming)
            yes.forceActiveFocus()
        else
            ok.forceActiveFocus()
    }
    function answer(result) {
        close()
        answered(result)
    }

    component DialogButton: Button {
        id: dialogButton
        property bool primary: true
        implicitWidth: Math.max(84, implicitContentWidth + 28)
        implicitHeight: 38
        font.pointSize: Theme.fontNormal
        font.bold: true
        contentItem: Label {
            textFormat: Text.PlainText
            text: dialogButton.text
            font: dialogButton.font
            color: dialogButton.primary ? "white" : Theme.accent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 8
            color: dialogButton.primary ? (dialogButton.pressed ? Theme.accentDark : Theme.accent)
                                        : (dialogButton.pressed ? "#EAF2FD" : "white")
            border.color: Theme.accent
            border.width: dialogButton.activeFocus ? 2 : 1
        }
    }

    objectName: "messageBox"
    anchors.centerIn: parent
    width: Math.min(340, (parent ? parent.width : 340) - 40)
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    padding: 20

    background: Rectangle {
        radius: 14
        color: Theme.card
    }

    // Made at once, not deferred: the box gives its text and buttons the keyboard by id.
    contentItem: Column { // qmllint disable deferred-property-id
        spacing: 18
        Keys.onEscapePressed: box.answer(false)
        Keys.onReturnPressed: box.answer(true)
        Keys.onEnterPressed: box.answer(true)

        Label {
            id: message
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.Wrap
            color: Theme.text
            font.pointSize: Theme.fontLarge - 1
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            DialogButton {
                id: no
                objectName: "messageBoxNo"
                text: "Нет"
                primary: false
                visible: box.confirming
                onClicked: box.answer(false)
            }
            DialogButton {
                id: yes
                objectName: "messageBoxYes"
                text: "Да"
                visible: box.confirming
                onClicked: box.answer(true)
            }
            DialogButton {
                id: ok
                objectName: "messageBoxOk"
                text: "OK"
                visible: !box.confirming
                onClicked: box.answer(true)
            }
        }
    }
}
