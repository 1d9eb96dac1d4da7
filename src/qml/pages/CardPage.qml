import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Merko

// The instrument card: the buy block, the instrument's terms and statistics, the issuer, and
// the buttons for its documents and bookmarks. A tap on a line shows its explanation.
PageBase {
    id: page
    name: "TabItem6"

    // Rows of value lines, in card order: [row, value label].
    readonly property var purposeLines: [["ListBoxItem65", "drComm"], ["ListBoxItem73", "drTypeTxt"]]
    readonly property var termLines: [
        ["ListBoxItem2", "Label13"], ["ListBoxItem3", "Label14"], ["ListBoxItem6", "Label17"],
        ["ListBoxItem7", "Label18"], ["ListBoxItem28", "Label38"], ["ListBoxItem4", "Label15"],
        ["ListBoxItem5", "Label16"], ["ListBoxItem8", "Label19"]
    ]
    readonly property var statisticLines: [
        ["ListBoxItem35", "Label44"], ["ListBoxItem9", "Label20"], ["ListBoxItem10", "Label21"],
        ["ListBoxItem11", "Label22"], ["ListBoxItem33", "Label42"], ["ListBoxItem12", "Label23"],
        ["ListBoxItem27", "Label33"], ["ListBoxItem13", "Label24"], ["ListBoxItem14", "Label25"],
        ["ListBoxItem29", "Label40"]
    ]
    readonly property var issuerLines: [
        ["ListBoxItem74", "compName"], ["ListBoxItem15", "Label26"], ["ListBoxItem16", "Label27"],
        ["ListBoxItem17", "Label28"], ["ListBoxItem34", "Label43"], ["ListBoxItem18", "Label29"],
        ["ListBoxItem19", "Label30"], ["ListBoxItem20", "Label31"], ["ListBoxItem21", "Label32"]
    ]

    component Line: CardLine {
        required property var modelData
        ctl: page.c(modelData[0])
        valueCtl: page.c(modelData[1])
        wrapValue: modelData[0] === "ListBoxItem65"
        onTapped: name => page.run("kvitInfoLBItemClick", name)
    }

    // Each opening of the card, and the buy block coming up, starts at the top line.
    Connections {
        target: page.form
        ignoreUnknownSignals: true
        function onCardOpened() { card.contentY = 0 }
    }
    // HOOK: remove once the window reports each opening through cardOpened() above.
    Connections { target: page.c("TitleKVIT_NUM"); function onTextChanged() { card.contentY = 0 } }
    Connections {
        target: page.c("ListBoxGroupHeader4")
        function onVisibleChanged() { card.contentY = 0 }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBarBox {
            Layout.fillWidth: true
            titleCtl: page.c("TitleKVIT_NUM")
            subtitle: "Выберите нужный KVIT в рейтинге"
            leftItems: PageButton {
                ctl: page.c("btnBack")
                onClicked: page.form.btnBackClick()
            }
            rightItems: PageButton {
                ctl: page.c("SpeedButton5")
                forward: true
                onClicked: page.form.SpeedButton5Click()
            }
        }

        Flickable {
            id: card
            readonly property var ctl: page.c("kvitInfoLB")
            objectName: "kvitInfoLB"
            visible: ctl.visible
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: lines.height
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollIndicator.vertical: ScrollIndicator {}

            Column {
                id: lines
                width: card.width

                CardSlot { ctl: page.c("ListBoxItem66"); designHeight: 1 }

                // The buy block.
                CardHeader { ctl: page.c("ListBoxGroupHeader4") }
                CardLine {
                    ctl: page.c("ListBoxItem24")
                    valueCtl: page.c("readySum")
                    onTapped: name => page.run("kvitInfoLBItemClick", name)
                }
                CardSlot {
                    ctl: page.c("ListBoxItem25")
                    CtlField {
                        ctl: page.c("buySum")
                        anchors.fill: parent
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                    }
                }
                CardSlot {
                    ctl: page.c("ListBoxItem22")
                    CaptionButton {
                        ctl: page.c("buyButton")
                        anchors.fill: parent
                        fill: Theme.green
                        onClicked: page.run("buyButtonClick")
                    }
                }
                CardSlot {
                    ctl: page.c("ListBoxItem81")
                    CaptionButton {
                        ctl: page.c("upAccount")
                        shapeName: "RoundRect16"
                        anchors.fill: parent
                        outlined: true
                        onClicked: page.form.upAccountClick()
                    }
                }
                CardSlot { ctl: page.c("ListBoxItem26"); color: Theme.background; designHeight: 12 }

                CardHeader { ctl: page.c("ListBoxGroupHeader5") }
                Repeater { model: page.purposeLines; Line {} }

                CardHeader {
                    ctl: page.c("ListBoxGroupHeader2")
                    CtlBusy {
                        ctl: page.c("AniIndicator2")
                        implicitWidth: 22
                        implicitHeight: 22
                    }
                }
                Repeater { model: page.termLines; Line {} }

                CardHeader { ctl: page.c("ListBoxGroupHeader1") }
                Repeater { model: page.statisticLines; Line {} }

                CardHeader { ctl: page.c("ListBoxGroupHeader3") }
                Repeater { model: page.issuerLines; Line {} }

                CardSlot {
                    ctl: page.c("ListBoxItem75")
                    CaptionButton {
                        ctl: page.c("Button13")
                        shapeName: "RoundRect18"
                        sublineCtl: page.c("bizPlanPath")
                        anchors.fill: parent
                        onClicked: page.form.Button13Click()
                    }
                }
                CardSlot {
                    ctl: page.c("ListBoxItem23")
                    CaptionButton {
                        ctl: page.c("siteProfile")
                        shapeName: "RoundRect17"
                        sublineCtl: page.c("LabelOnOpenFullProfileBT")
                        anchors.fill: parent
                        onClicked: page.form.siteProfileClick()
                    }
                }
                CardSlot {
                    ctl: page.c("ListBoxItem31")
                    CaptionButton {
                        ctl: page.c("makeMarkBT")
                        anchors.fill: parent
                        outlined: true
                        onClicked: page.run("makeMarkBTClick")
                    }
                }
                CardSlot {
                    ctl: page.c("ListBoxItem82")
                    CaptionButton {
                        ctl: page.c("goToBuyBlock")
                        anchors.fill: parent
                        fill: Theme.green
                        onClicked: page.run("goToBuyBlockClick")
                    }
                }
                CardSlot { ctl: page.c("ListBoxItem32"); color: Theme.background; designHeight: 12 }
                CardSlot { ctl: page.c("ListBoxItem58"); color: Theme.background; designHeight: 30 }
            }
        }
    }
}
