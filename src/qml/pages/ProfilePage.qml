import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Merko

// The investor's profile: read-only until editing starts, then saved by the same button.
PageBase {
    id: page
    ctl: form.profileTab

    // A captioned row of the profile list.
    component Row_: Column {
        property string caption
        width: parent.width
        spacing: 4
        Label {
            textFormat: Text.PlainText
            text: parent.caption
            width: parent.width
            color: Theme.textDim
            font.pointSize: Theme.fontSmall + 1
            wrapMode: Text.WordWrap
        }
    }
    // An edit of the profile: read-only and out of the focus chain (rather than greyed out)
    // while the page is locked.
    component ProfileField: CtlField {
        width: parent.width
        enabled: true
        readOnly: !ctl.enabled
        activeFocusOnTab: ctl.enabled
        activeFocusOnPress: ctl.enabled
    }

    Connections {
        target: page.form
        function onSelectAllRequested(name) {
            if (name === "referalEdit")
                referal.selectAll()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBarBox {
            Layout.fillWidth: true
            title: "ПРОФИЛЬ"
            leftItems: PageButton {
                ctl: page.form.SpeedButton16
                onClicked: page.form.SpeedButton16Click()
            }
            rightItems: [
                AbstractButton {
                    id: editSave
                    readonly property FormControl ctl: page.form.EditSaveProfileBT
                    readonly property FormControl labelCtl: page.form.EditSaveProfileBTLabel
                    objectName: "EditSaveProfileBT"
                    visible: ctl.visible
                    implicitWidth: 72
                    implicitHeight: 44
                    // The pencil with "Изменить" or "Сохранить" under it.
                    Accessible.name: editSave.labelCtl.text !== "" ? editSave.labelCtl.text : "Изменить профиль"
                    Keys.onReturnPressed: editSave.clicked()
                    Keys.onEnterPressed: editSave.clicked()
                    onClicked: page.form.EditSaveProfileBTClick()
                    contentItem: Column {
                        spacing: 1
                        Label {
                            textFormat: Text.PlainText
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "✎"
                            font.pointSize: Theme.fontLarge + 2
                            color: editSave.ctl.color.valid ? editSave.ctl.color : "#D3D3D3"
                        }
                        CtlLabel {
                            ctl: editSave.labelCtl
                            anchors.horizontalCenter: parent.horizontalCenter
                            designColor: "white"
                            font.pointSize: Theme.fontSmall
                        }
                    }
                    background: Rectangle {
                        radius: 8
                        color: editSave.pressed ? "#40FFFFFF" : "transparent"
                        FocusRing {
                            shown: editSave.visualFocus
                            inset: 1
                        }
                    }
                },
                PageButton {
                    ctl: page.form.SpeedButton12
                    forward: true
                    onClicked: page.form.SpeedButton12Click()
                }
            ]
        }

        Flickable {
            id: profile
            readonly property FormListBox ctl: page.form.custLB
            objectName: "custLB"
            visible: ctl.visible
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: fields.height + 2 * Theme.margin
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollIndicator.vertical: ScrollIndicator {}

            Column {
                id: fields
                x: Theme.margin
                y: Theme.margin
                width: profile.width - 2 * Theme.margin
                spacing: 12

                Row_ { caption: "Фамилия Имя Отчество"; ProfileField { ctl: page.form.fioEdit } }
                Row_ { caption: "ФИО на латинице"; ProfileField { ctl: page.form.fioLatEdit } }
                Row_ {
                    caption: "Дата рождения"
                    DateField { ctl: page.form.birthdayEdit; width: parent.width }
                }
                Row_ {
                    caption: "Email"
                    ProfileField { ctl: page.form.emailEdit; inputMethodHints: Qt.ImhEmailCharactersOnly }
                }
                Row_ {
                    caption: "Телефон"
                    ProfileField { ctl: page.form.custphoneEdit; inputMethodHints: Qt.ImhDialableCharactersOnly }
                }
                Row_ {
                    caption: "Гражданство"
                    CtlCombo { ctl: page.form.citizenshipCB; width: parent.width }
                }
                Row_ {
                    caption: "Серия и номер паспорта"
                    ProfileField { ctl: page.form.passportEdit; inputMethodHints: Qt.ImhDigitsOnly }
                }
                Row_ { caption: "Кем и когда выдан документ"; ProfileField { ctl: page.form.passIssuedEdit } }
                Row_ {
                    caption: "Налоговый номер (ИНН)"
                    ProfileField { ctl: page.form.cusTinEdit; inputMethodHints: Qt.ImhDigitsOnly }
                }
                RowLayout {
                    width: parent.width
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: "Налоговый статус «Самозанятый»"
                        wrapMode: Text.WordWrap
                        color: Theme.text
                    }
                    CtlSwitch { ctl: page.form.selfEmployedSwitch; Accessible.name: "Налоговый статус «Самозанятый»" }
                }
                Row_ {
                    caption: "Индивидуальный страховой номер (СНИЛС)"
                    ProfileField { ctl: page.form.snilsEdit; inputMethodHints: Qt.ImhDigitsOnly }
                }
                Row_ {
                    caption: "Статус аккредитации"
                    CtlLabel { ctl: page.form.statusILabel; width: parent.width; font.bold: true }
                }
                Row_ {
                    caption: "Валюта статистики"
                    CtlCombo { ctl: page.form.statCurrCB; width: parent.width }
                }
                Row_ {
                    caption: "Смещение временного пояса в часах"
                    ProfileField {
                        ctl: page.form.timeOffsetEdit
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                    }
                }
                RowLayout {
                    width: parent.width
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: "Разрешить уведомления"
                        color: Theme.text
                    }
                    CtlSwitch { ctl: page.form.mailNotifySwitch; Accessible.name: "Разрешить уведомления" }
                }
                RowLayout {
                    width: parent.width
                    Label {
                        textFormat: Text.PlainText
                        Layout.fillWidth: true
                        text: "Сообщать об изменениях на этом компьютере"
                        wrapMode: Text.WordWrap
                        color: Theme.text
                    }
                    Switch {
                        readonly property FormControl ctl: page.form.notifySwitch
                        objectName: "notifySwitch"
                        Accessible.name: "Сообщать об изменениях на этом компьютере"
                        checked: ctl.checked
                        visible: ctl.visible
                        onClicked: {
                            ctl.checked = checked
                            page.form.notifySwitchClick()
                        }
                    }
                }
                Row_ {
                    caption: "Загрузка обязательных документов"
                    Row {
                        readonly property FormControl ctl: page.form.accDocToolBar
                        objectName: "accDocToolBar"
                        visible: ctl.visible
                        spacing: 8
                        CaptionButton {
                            ctl: page.form.pasLoad
                            onClicked: page.form.pasLoadClick()
                        }
                        CaptionButton {
                            ctl: page.form.cameraButton
                            implicitWidth: 52
                            onClicked: page.form.cameraButtonClick()
                        }
                        CtlBusy { ctl: page.form.docLoadAniIndicator; anchors.verticalCenter: parent.verticalCenter }
                        Rectangle {
                            readonly property FormControl ctl: page.form.pasLoaded
                            property alias text: loadedLabel.text
                            objectName: "pasLoaded"
                            visible: ctl.visible
                            width: loadedLabel.implicitWidth + 40
                            height: 44
                            radius: Theme.radius
                            color: "#E3F5EA"
                            Label {
                                id: loadedLabel
                                textFormat: Text.PlainText
                                anchors.centerIn: parent
                                anchors.horizontalCenterOffset: 8
                                text: parent.ctl.text
                                color: Theme.green
                                font.bold: true
                            }
                            Label {
                                textFormat: Text.PlainText
                                anchors.verticalCenter: parent.verticalCenter
                                x: 10
                                text: "✓"
                                color: Theme.green
                                font.bold: true
                            }
                        }
                    }
                }
                Row_ {
                    caption: "Личный (агентский) ID номер"
                    CtlLabel { ctl: page.form.compID_Label; width: parent.width; font.bold: true }
                }
                Row_ {
                    caption: "Ваша реферальная ссылка агента"
                    RowLayout {
                        width: parent.width
                        CtlField {
                            id: referal
                            ctl: page.form.referalEdit
                            Layout.fillWidth: true
                            readOnly: true
                        }
                        CaptionButton {
                            ctl: page.form.Button15
                            implicitWidth: 80
                            outlined: true
                            onClicked: page.form.Button15Click()
                        }
                    }
                }
                CaptionButton {
                    ctl: page.form.deleteProfile
                    shapeName: "RoundRect9"
                    width: parent.width
                    fill: Theme.red
                    onClicked: page.form.deleteProfileClick()
                }
                CaptionButton {
                    ctl: page.form.Button20
                    shapeName: "RoundRect10"
                    width: parent.width
                    outlined: true
                    onClicked: page.form.goCustAgrBTClick()
                }
                CaptionButton {
                    ctl: page.form.Button21
                    shapeName: "RoundRect11"
                    width: parent.width
                    outlined: true
                    onClicked: page.form.goBankRekvBTClick()
                }
                CaptionButton {
                    ctl: page.form.Button22
                    shapeName: "RoundRect12"
                    subline: "Комиссии, налогообложение, агентам, договоры"
                    width: parent.width
                    outlined: true
                    onClicked: page.form.openAboutWWWClick()
                }
                CaptionButton {
                    ctl: page.form.goToMerkoWWW
                    width: parent.width
                    onClicked: page.form.goToMerkoWWWClick()
                }
            }
        }
    }
}
