import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Merko

// The money accounts with their totals, the exchange rates and the document links.
PageBase {
    id: page
    name: "TabItem15"

    component RateCell: CtlLabel {
        width: parent.width * 0.3
        horizontalAlignment: Text.AlignRight
        font.bold: true
    }
    component RateCaption: Label {
        width: parent.width * 0.4
        color: Theme.textDim
        font.pointSize: Theme.fontNormal
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBarBox {
            Layout.fillWidth: true
            title: "МОИ СЧЕТА"
            subtitleCtl: page.c("readyTotal")
            leftItems: PageButton {
                ctl: page.c("SpeedButton10")
                onClicked: page.form.SpeedButton10Click()
            }
            rightItems: PageButton {
                ctl: page.c("SpeedButton7")
                forward: true
                onClicked: page.form.SpeedButton7Click()
            }
        }
        CtlList {
            id: list
            ctl: page.c("accLB")
            Layout.fillWidth: true
            Layout.fillHeight: true
            header: Column {
                width: list.width
                InfoCard {
                    ctl: page.c("ListBoxHeader1")
                    width: parent.width
                    CtlLabel { ctl: page.c("waitRechTot"); width: parent.width }
                    CtlLabel { ctl: page.c("balanceTot"); width: parent.width; font.bold: true }
                    CtlLabel { ctl: page.c("blockTot"); width: parent.width }
                }
                InfoCard {
                    ctl: page.c("ListBoxHeader3")
                    width: parent.width
                    Row {
                        width: parent.width
                        RateCaption { text: "" }
                        RateCaption { text: "Продажа"; width: parent.width * 0.3; horizontalAlignment: Text.AlignRight }
                        RateCaption { text: "Покупка"; width: parent.width * 0.3; horizontalAlignment: Text.AlignRight }
                    }
                    Row {
                        width: parent.width
                        RateCaption { text: "USD/RUR" }
                        RateCell { ctl: page.c("USDRUR_BID") }
                        RateCell { ctl: page.c("USDRUR_ASK") }
                    }
                    Row {
                        width: parent.width
                        RateCaption { text: "EUR/USD" }
                        RateCell { ctl: page.c("EURUSD_BID") }
                        RateCell { ctl: page.c("EURUSD_ASK") }
                    }
                }
            }
        }
        Row {
            Layout.fillWidth: true
            Layout.margins: Theme.margin
            Layout.bottomMargin: 24
            spacing: 8
            CaptionButton {
                ctl: page.c("Button19")
                shapeName: "RoundRect7"
                width: (parent.width - 8) / 2
                outlined: true
                onClicked: page.form.goBankRekvBTClick()
            }
            CaptionButton {
                ctl: page.c("Button23")
                shapeName: "RoundRect8"
                width: (parent.width - 8) / 2
                outlined: true
                onClicked: page.form.goCustAgrBTClick()
            }
        }
    }
}
