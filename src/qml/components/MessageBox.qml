import QtQuick
import QtQuick.Controls.Basic
import Merko

// The modal message box: a text with OK, a question with "Да" and "Нет", or a link with a
// button that copies it. A question whose "Да" deletes something has "Нет" as its default.
// Enter presses the button that has the keyboard, Escape answers No. The app's dialogs open
// it and wait for `answered`.
Popup {
    id: box
    // "message", "question", "destructive" or "link".
    property string kind: "message"
    readonly property bool confirming: kind === "question" || kind === "destructive"
    readonly property bool destructive: kind === "destructive"
    property alias text: message.text
    property alias link: linkField.text
    signal answered(bool yes)

    function ask(kind, text, link) {
        box.kind = kind
        message.text = text
        linkField.text = kind === "link" ? link : ""
        copy.copied = false
        open()
        if (destructive)
            no.forceActiveFocus()
        else if (confirming)
            yes.forceActiveFocus()
        else if (kind === "link")
            copy.forceActiveFocus()
        else
            ok.forceActiveFocus()
    }
    function answer(result) {
        close()
        answered(result)
    }
    // Enter: the button with the keyboard; elsewhere the default answer.
    function pressFocused() {
        for (const button of [no, yes, ok, copy]) {
            if (button.visible && button.activeFocus) {
                button.clicked()
                return
            }
        }
        answer(!destructive)
    }

    component DialogButton: Button {
        id: dialogButton
        property bool primary: true
        property bool danger: false
        implicitWidth: Math.max(84, implicitContentWidth + 28)
        implicitHeight: 38
        font.pointSize: Theme.fontNormal
        font.bold: true
        contentItem: Label {
            textFormat: Text.PlainText
            text: dialogButton.text
            font: dialogButton.font
            color: dialogButton.primary ? "white" : dialogButton.danger ? Theme.red : Theme.accent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 8
            color: dialogButton.primary ? (dialogButton.pressed ? Theme.accentDark : Theme.accent)
                                        : (dialogButton.pressed ? "#EAF2FD" : "white")
            border.color: dialogButton.danger ? Theme.red : Theme.accent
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
        Keys.onReturnPressed: box.pressFocused()
        Keys.onEnterPressed: box.pressFocused()

        Label {
            id: message
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.Wrap
            color: Theme.text
            font.pointSize: Theme.fontLarge - 1
        }
        TextField {
            id: linkField
            objectName: "messageBoxLink"
            visible: box.kind === "link"
            width: parent.width
            readOnly: true
            selectByMouse: true
            color: Theme.text
            font.pointSize: Theme.fontNormal
            Accessible.name: "Ссылка"
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            DialogButton {
                id: copy
                objectName: "messageBoxCopy"
                property bool copied: false
                text: copied ? "Скопировано" : "Копировать"
                primary: false
                visible: box.kind === "link"
                onClicked: {
                    linkField.selectAll()
                    linkField.copy()
                    linkField.deselect()
                    copied = true
                }
            }
            DialogButton {
                id: no
                objectName: "messageBoxNo"
                text: "Нет"
                primary: box.destructive
                visible: box.confirming
                onClicked: box.answer(false)
            }
            DialogButton {
                id: yes
                objectName: "messageBoxYes"
                text: "Да"
                primary: !box.destructive
                danger: box.destructive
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
