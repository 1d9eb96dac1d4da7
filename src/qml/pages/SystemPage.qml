import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Merko

// Developer page: the pictures copied into list rows and the pickers that store reference
// lists.
PageBase {
    id: page
    ctl: form.systemTab

    readonly property list<FormControl> pictures: [
        form.buyImage, form.sellImage, form.delImage, form.waitProfitImage, form.doneImage,
        form.convert, form.outcome, form.income, form.USD, form.EUR, form.RUR
    ]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBarBox {
            Layout.fillWidth: true
            title: "SYSTEM"
        }
        Flow {
            Layout.fillWidth: true
            Layout.margins: Theme.margin
            spacing: 10
            Repeater {
                model: page.pictures
                Picture {
                    required property FormControl modelData
                    objectName: modelData.objectName
                    visible: modelData.visible
                    kind: modelData.objectName.replace("Image", "")
                    width: 40
                    height: 40
                }
            }
            // Holder of a photo a camera would deliver; the camera is never offered, so it
            // stays empty.
            Rectangle {
                readonly property FormControl ctl: page.form.sysImage
                objectName: "sysImage"
                visible: ctl.visible
                width: 40
                height: 40
                color: "transparent"
                border.color: Theme.divider
            }
        }
        CtlCombo {
            ctl: page.form.currCombo
            Layout.fillWidth: true
            Layout.leftMargin: Theme.margin
            Layout.rightMargin: Theme.margin
            placeholder: "currCombo"
        }
        CtlCombo {
            ctl: page.form.pmtTypeCombo
            Layout.fillWidth: true
            Layout.leftMargin: Theme.margin
            Layout.rightMargin: Theme.margin
            placeholder: "pmtTypeCombo"
        }
        CtlCombo {
            ctl: page.form.allBankAcc
            Layout.fillWidth: true
            Layout.leftMargin: Theme.margin
            Layout.rightMargin: Theme.margin
            placeholder: "allBankAcc"
        }
        CtlCombo {
            ctl: page.form.allPurses
            Layout.fillWidth: true
            Layout.leftMargin: Theme.margin
            Layout.rightMargin: Theme.margin
            placeholder: "allPurses"
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
