import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Merko

// About the program: the logo (taps on it count towards the developer pages), the program
// name and the links to the service's documents.
PageBase {
    id: page
    ctl: form.aboutTab

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBarBox {
            Layout.fillWidth: true
            title: "ABOUT"
            leftItems: PageButton {
                ctl: page.form.SpeedButton17
                onClicked: page.form.SpeedButton17Click()
            }
            rightItems: PageButton {
                ctl: page.form.goToAdminBT
                forward: true
                onClicked: page.form.goToAdminBTClick()
            }
        }

        Flickable {
            id: about
            readonly property FormListBox ctl: page.form.ListBox3
            objectName: "ListBox3"
            visible: ctl.visible
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: rows.height + 2 * Theme.margin
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: rows
                x: Theme.margin
                y: Theme.margin
                width: about.width - 2 * Theme.margin
                spacing: 12

                Rectangle {
                    width: parent.width
                    height: logoRow.height + 28
                    radius: Theme.radius
                    color: Theme.card
                    border.color: Theme.divider

                    Row {
                        id: logoRow
                        x: 14
                        y: 14
                        width: parent.width - 28
                        spacing: 14
                        Logo {
                            readonly property FormControl ctl: page.form.Image25
                            objectName: "Image25"
                            visible: ctl.visible
                            Accessible.role: Accessible.Graphic
                            Accessible.name: "Логотип MERKO"
                            TapHandler {
                                onTapped: page.form.Image25Click()
                            }
                        }
                        Column {
                            width: parent.width - 86
                            spacing: 4
                            anchors.verticalCenter: parent.verticalCenter
                            Label {
                                textFormat: Text.PlainText
                                text: "MERKO"
                                font.pointSize: Theme.fontTitle + 2
                                font.bold: true
                                color: Theme.text
                            }
                            CtlLabel {
                                ctl: page.form.aboutName
                                width: parent.width
                                wrapMode: Text.WordWrap
                                elide: Text.ElideNone
                                designColor: Theme.textDim
                                font.pointSize: Theme.fontSmall + 1
                            }
                            Label {
                                textFormat: Text.PlainText
                                width: parent.width
                                text: "© MERKO. Инвестиции связаны с риском; доходность в прошлом не гарантирует доходности в будущем."
                                wrapMode: Text.WordWrap
                                color: Theme.textDim
                                font.pointSize: Theme.fontSmall
                            }
                        }
                    }
                }
                CaptionButton {
                    ctl: page.form.Button17
                    shapeName: "RoundRect4"
                    width: parent.width
                    outlined: true
                    onClicked: page.form.goBankRekvBTClick()
                }
                CaptionButton {
                    ctl: page.form.openAboutWWW
                    shapeName: "RoundRect6"
                    width: parent.width
                    outlined: true
                    onClicked: page.form.openAboutWWWClick()
                }
                CaptionButton {
                    ctl: page.form.Button16
                    shapeName: "RoundRect5"
                    width: parent.width
                    outlined: true
                    onClicked: page.form.goCustAgrBTClick()
                }
                CaptionButton {
                    ctl: page.form.RoundRect21
                    width: parent.width
                    onClicked: page.form.goToMerkoWWWClick()
                }
            }
        }
    }
}
