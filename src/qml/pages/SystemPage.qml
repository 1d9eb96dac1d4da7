import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Merko

// Developer page: the pictures copied into list rows and the pickers that store reference
// lists.
PageBase {
    id: page
    name: "systemTab"

    readonly property var pictures: [
        "buyImage", "sellImage", "delImage", "waitProfitImage", "doneImage",
        "convert", "outcome", "income", "USD", "EUR", "RUR"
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
                    required property string modelData
                    readonly property var ctl: page.c(modelData)
                    objectName: modelData
                    visible: ctl.visible
                    kind: modelData.replace("Image", "")
                    width: 40
                    height: 40
                }
            }
        }
        CtlCombo {
            ctl: page.c("currCombo")
            Layout.fillWidth: true
            Layout.leftMargin: Theme.margin
            Layout.rightMargin: Theme.margin
            placeholder: "currCombo"
        }
        CtlCombo {
            ctl: page.c("pmtTypeCombo")
            Layout.fillWidth: true
            Layout.leftMargin: Theme.margin
            Layout.rightMargin: Theme.margin
            placeholder: "pmtTypeCombo"
        }
        CtlCombo {
            ctl: page.c("allBankAcc")
            Layout.fillWidth: true
            Layout.leftMargin: Theme.margin
            Layout.rightMargin: Theme.margin
            placeholder: "allBankAcc"
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
