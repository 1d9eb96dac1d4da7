import QtQuick
import QtQuick.Controls.Basic
import Merko

// The side menu for signing in: e-mail, PIN request, the PIN field with its keypad, and the
// sign-in and sign-out buttons. It opens and closes as the side menu control says; when the
// user closes it (drag, click outside, Escape) the window is told so through the header's
// handler.
Drawer {
    id: menu
    required property TForm1 form
    // The list of the page under the menu that can be saved as CSV; empty: none.
    property string exportList: ""
    readonly property FormSideMenu ctl: form.leftMenu

    // A digit typed on the keyboard presses its keypad button.
    function pressDigit(digit) {
        switch (digit) {
        case "1": form.Button3Click(); return true
        case "2": form.Button4Click(); return true
        case "3": form.Button5Click(); return true
        case "4": form.Button6Click(); return true
        case "5": form.Button7Click(); return true
        case "6": form.Button8Click(); return true
        case "7": form.Button9Click(); return true
        case "8": form.Button10Click(); return true
        case "9": form.Button11Click(); return true
        case "0": form.Button14Click(); return true
        }
        return false
    }

    component KeyButton: CaptionButton {
        outlined: true
        implicitWidth: 76
        implicitHeight: 44
    }

    objectName: "leftMenu"
    edge: Qt.LeftEdge
    width: Theme.sideMenuWidth
    height: parent ? parent.height : 0
    dragMargin: 0 // opened by the menu button and the status bar only, never by a page swipe
    modal: true
    // Takes the keyboard when it opens, and again when a box shown over it closes.
    focus: true
    padding: 0

    // What the user types next: the e-mail, or once the keypad is shown, the PIN. That field
    // is the menu's focus, which it takes at once, or when a box shown over the menu closes.
    function placeFocus() {
        if (pin.ctl.visible)
            pin.focus = true
        else
            email.focus = true
    }

    onClosed: if (ctl.isOpen) form.ToolBar8Click()
    onOpened: placeFocus()
    Component.onCompleted: if (ctl.isOpen) open()

    Connections {
        target: pin.ctl
        function onVisibleChanged() { menu.placeFocus() }
    }
    Connections {
        target: menu.ctl
        function onIsOpenChanged() {
            if (menu.ctl.isOpen)
                menu.open()
            else
                menu.close()
        }
    }

    background: Rectangle {
        color: Theme.card
    }

    Flickable {
        anchors.fill: parent
        contentHeight: body.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: body
            width: parent.width

            Rectangle {
                id: header
                readonly property FormControl ctl: menu.form.ToolBar8
                property alias text: headerLabel.text
                objectName: "ToolBar8"
                visible: ctl.visible
                width: parent.width
                height: Theme.toolBarHeight
                color: Theme.accent

                Rectangle {
                    readonly property FormControl ctl: menu.form.RoundRect20
                    objectName: "RoundRect20"
                    visible: ctl.visible
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 36
                    height: 36
                    radius: 18
                    color: "#26FFFFFF"
                    Label {
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: "‹"
                        color: "white"
                        font.pointSize: Theme.fontTitle + 4
                        font.bold: true
                    }
                }
                Label {
                    id: headerLabel
                    textFormat: Text.PlainText
                    anchors.left: parent.left
                    anchors.leftMargin: 52
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: header.ctl.text
                    color: "white"
                    font.pointSize: Theme.fontNormal
                    font.bold: true
                    elide: Text.ElideRight
                }
                // The back arrow and the title close the menu (so does Escape).
                Accessible.role: Accessible.Button
                Accessible.name: "Закрыть меню"
                Accessible.onPressAction: menu.form.ToolBar8Click()
                TapHandler {
                    onTapped: menu.form.ToolBar8Click()
                }
            }

            Column {
                width: parent.width
                padding: 16
                spacing: 12

                CtlField {
                    id: email
                    ctl: menu.form.Edit_Email
                    focus: true
                    width: parent.width - 32
                    inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                    onAccepted: menu.form.Get_Code_BTClick()
                }
                CaptionButton {
                    ctl: menu.form.Get_Code_BT
                    shapeName: "RoundRect2"
                    width: parent.width - 32
                    onClicked: menu.form.Get_Code_BTClick()
                }
                Rectangle {
                    readonly property FormControl ctl: menu.form.Panel1
                    objectName: "Panel1"
                    visible: ctl.visible
                    width: parent.width - 32
                    height: pin.visible ? pin.height : 0
                    color: "transparent"

                    // The PIN is typed with the keypad only; keys typed here press the keypad,
                    // and Enter signs in.
                    CtlField {
                        id: pin
                        ctl: menu.form.Edit_Auth_Code
                        width: parent.width
                        readOnly: true
                        echoMode: TextInput.Password
                        inputMethodHints: Qt.ImhDigitsOnly
                        rightPadding: 44
                        horizontalAlignment: TextInput.AlignHCenter
                        font.letterSpacing: 4
                        Keys.onPressed: event => {
                            if (menu.pressDigit(event.text)) {
                                event.accepted = true
                            } else if (event.key === Qt.Key_Backspace) {
                                menu.form.backPINbuttClick()
                                event.accepted = true
                            } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                                if (menu.form.EnterBT.visible)
                                    menu.form.Enter_BTClick()
                                event.accepted = true
                            }
                        }

                        AbstractButton {
                            readonly property FormControl ctl: menu.form.backPINbutt
                            objectName: "backPINbutt"
                            visible: ctl.visible
                            anchors.right: parent.right
                            anchors.rightMargin: 4
                            anchors.verticalCenter: parent.verticalCenter
                            width: 36
                            height: 32
                            // Backspace in the PIN field does the same.
                            focusPolicy: Qt.NoFocus
                            Accessible.name: "Стереть цифру"
                            contentItem: Label {
                                textFormat: Text.PlainText
                                text: "⌫"
                                color: Theme.textDim
                                font.pointSize: Theme.fontLarge + 2
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                            }
                            onClicked: menu.form.backPINbuttClick()
                        }
                    }
                }

                Column {
                    readonly property FormControl ctl: menu.form.GridPanelLayout2
                    objectName: "GridPanelLayout2"
                    visible: ctl.visible
                    width: parent.width - 32
                    spacing: 12

                    Grid {
                        anchors.horizontalCenter: parent.horizontalCenter
                        columns: 3
                        spacing: 10
                        KeyButton { ctl: menu.form.Button3; onClicked: menu.form.Button3Click() }
                        KeyButton { ctl: menu.form.Button4; onClicked: menu.form.Button4Click() }
                        KeyButton { ctl: menu.form.Button5; onClicked: menu.form.Button5Click() }
                        KeyButton { ctl: menu.form.Button6; onClicked: menu.form.Button6Click() }
                        KeyButton { ctl: menu.form.Button7; onClicked: menu.form.Button7Click() }
                        KeyButton { ctl: menu.form.Button8; onClicked: menu.form.Button8Click() }
                        KeyButton { ctl: menu.form.Button9; onClicked: menu.form.Button9Click() }
                        KeyButton { ctl: menu.form.Button10; onClicked: menu.form.Button10Click() }
                        KeyButton { ctl: menu.form.Button11; onClicked: menu.form.Button11Click() }
                        Item { width: 76; height: 44 }
                        KeyButton { ctl: menu.form.Button14; onClicked: menu.form.Button14Click() }
                    }
                    Row {
                        readonly property FormControl ctl: menu.form.Panel6
                        objectName: "Panel6"
                        visible: ctl.visible
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 10
                        CaptionButton {
                            ctl: menu.form.exitBT
                            shapeName: "RoundRect3"
                            fill: Theme.red
                            width: 121
                            onClicked: menu.form.exitBTClick()
                        }
                        CaptionButton {
                            ctl: menu.form.EnterBT
                            shapeName: "RoundRect1"
                            fill: Theme.green
                            width: 121
                            onClicked: menu.form.Enter_BTClick()
                        }
                    }
                }
                // What the window does for the user whether signed in or not.
                Rectangle {
                    width: parent.width - 32
                    height: 1
                    color: Theme.divider
                }
                CaptionButton {
                    ctl: menu.form.refreshNowBT
                    width: parent.width - 32
                    outlined: true
                    onClicked: menu.form.refreshNowClick()
                }
                CaptionButton {
                    ctl: menu.form.discreetBT
                    width: parent.width - 32
                    outlined: true
                    onClicked: menu.form.discreetClick()
                }
                // Saves the list of the page under the menu; greyed over a page without one.
                CaptionButton {
                    ctl: menu.form.exportBT
                    width: parent.width - 32
                    outlined: true
                    enabled: menu.exportList !== ""
                    onClicked: {
                        const list = menu.exportList
                        menu.close()
                        menu.form.exportCsv(list)
                    }
                }
            }
        }
    }
}
