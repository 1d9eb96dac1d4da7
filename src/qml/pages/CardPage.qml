pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Merko

// The instrument card: the buy block, the instrument's terms and statistics, the issuer, and
// the buttons for its documents and bookmarks. A tap on a line shows its explanation.
PageBase {
    id: page
    ctl: form.TabItem6

    // Rows of value lines, in card order: [row, value label] controls.
    readonly property var purposeLines: [[form.ListBoxItem65, form.drComm], [form.ListBoxItem73, form.drTypeTxt]]
    readonly property var termLines: [
        [form.ListBoxItem2, form.Label13], [form.ListBoxItem3, form.Label14], [form.ListBoxItem6, form.Label17],
        [form.ListBoxItem7, form.Label18], [form.ListBoxItem28, form.Label38], [form.ListBoxItem4, form.Label15],
        [form.ListBoxItem5, form.Label16], [form.ListBoxItem8, form.Label19]
    ]
    readonly property var statisticLines: [
        [form.ListBoxItem35, form.Label44], [form.ListBoxItem9, form.Label20], [form.ListBoxItem10, form.Label21],
        [form.ListBoxItem11, form.Label22], [form.ListBoxItem33, form.Label42], [form.ListBoxItem12, form.Label23],
        [form.ListBoxItem27, form.Label33], [form.ListBoxItem13, form.Label24], [form.ListBoxItem14, form.Label25],
        [form.ListBoxItem29, form.Label40]
    ]
    readonly property var issuerLines: [
        [form.ListBoxItem74, form.compName], [form.ListBoxItem15, form.Label26], [form.ListBoxItem16, form.Label27],
        [form.ListBoxItem17, form.Label28], [form.ListBoxItem34, form.Label43], [form.ListBoxItem18, form.Label29],
        [form.ListBoxItem19, form.Label30], [form.ListBoxItem20, form.Label31], [form.ListBoxItem21, form.Label32]
    ]

    component Line: CardLine {
        required property var modelData
        ctl: modelData[0]
        valueCtl: modelData[1]
        wrapValue: modelData[0] === page.form.ListBoxItem65
        onTapped: name => page.form.kvitInfoLBItemClick(name)
    }

    // Each opening of the card, and the buy block coming up, starts at the top line.
    Connections {
        target: page.form
        function onCardOpened() { card.contentY = 0 }
    }
    Connections {
        target: page.form.ListBoxGroupHeader4
        function onVisibleChanged() { card.contentY = 0 }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBarBox {
            Layout.fillWidth: true
            titleCtl: page.form.TitleKVIT_NUM
            subtitle: "Выберите нужный KVIT в рейтинге"
            leftItems: PageButton {
                ctl: page.form.btnBack
                onClicked: page.form.btnBackClick()
            }
            rightItems: PageButton {
                ctl: page.form.SpeedButton5
                forward: true
                onClicked: page.form.SpeedButton5Click()
            }
        }

        Flickable {
            id: card
            readonly property FormListBox ctl: page.form.kvitInfoLB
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

                CardSlot { ctl: page.form.ListBoxItem66; designHeight: 1 }

                // The buy block.
                CardHeader { ctl: page.form.ListBoxGroupHeader4 }
                CardLine {
                    ctl: page.form.ListBoxItem24
                    valueCtl: page.form.readySum
                    amounts: true
                    onTapped: name => page.form.kvitInfoLBItemClick(name)
                }
                CardSlot {
                    ctl: page.form.ListBoxItem25
                    CtlField {
                        id: buySum
                        ctl: page.form.buySum
                        anchors.fill: parent
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        // Enter buys, as the button under the field does.
                        onAccepted: {
                            if (page.form.buyButton.visible && page.form.buyButton.enabled && !page.form.busy)
                                page.form.buyButtonClick()
                        }
                        // The purchase block opens with the keyboard at its amount.
                        Connections {
                            target: page.form.ListBoxItem25
                            function onVisibleChanged() {
                                if (page.form.ListBoxItem25.visible)
                                    buySum.forceActiveFocus()
                            }
                        }
                    }
                }
                CardSlot {
                    ctl: page.form.ListBoxItem22
                    CaptionButton {
                        ctl: page.form.buyButton
                        anchors.fill: parent
                        fill: Theme.green
                        onClicked: page.form.buyButtonClick()
                    }
                }
                CardSlot {
                    ctl: page.form.ListBoxItem81
                    CaptionButton {
                        ctl: page.form.upAccount
                        shapeName: "RoundRect16"
                        anchors.fill: parent
                        outlined: true
                        onClicked: page.form.upAccountClick()
                    }
                }
                CardSlot { ctl: page.form.ListBoxItem26; color: Theme.background; designHeight: 12 }

                CardHeader { ctl: page.form.ListBoxGroupHeader5 }
                Repeater { model: page.purposeLines; Line {} }

                CardHeader {
                    ctl: page.form.ListBoxGroupHeader2
                    CtlBusy {
                        ctl: page.form.AniIndicator2
                        implicitWidth: 22
                        implicitHeight: 22
                    }
                }
                Repeater { model: page.termLines; Line {} }

                CardHeader { ctl: page.form.ListBoxGroupHeader1 }
                Repeater { model: page.statisticLines; Line {} }

                CardHeader { ctl: page.form.ListBoxGroupHeader3 }
                Repeater { model: page.issuerLines; Line {} }

                CardSlot {
                    ctl: page.form.ListBoxItem75
                    CaptionButton {
                        ctl: page.form.Button13
                        shapeName: "RoundRect18"
                        sublineCtl: page.form.bizPlanPath
                        anchors.fill: parent
                        onClicked: page.form.Button13Click()
                    }
                }
                CardSlot {
                    ctl: page.form.ListBoxItem23
                    CaptionButton {
                        ctl: page.form.siteProfile
                        shapeName: "RoundRect17"
                        sublineCtl: page.form.LabelOnOpenFullProfileBT
                        anchors.fill: parent
                        onClicked: page.form.siteProfileClick()
                    }
                }
                CardSlot {
                    ctl: page.form.ListBoxItem31
                    CaptionButton {
                        ctl: page.form.makeMarkBT
                        anchors.fill: parent
                        outlined: true
                        onClicked: page.form.makeMarkBTClick()
                    }
                }
                CardSlot {
                    ctl: page.form.ListBoxItem82
                    CaptionButton {
                        ctl: page.form.goToBuyBlock
                        anchors.fill: parent
                        fill: Theme.green
                        onClicked: page.form.goToBuyBlockClick()
                    }
                }
                CardSlot { ctl: page.form.ListBoxItem32; color: Theme.background; designHeight: 12 }
                CardSlot { ctl: page.form.ListBoxItem58; color: Theme.background; designHeight: 30 }
            }
        }
    }
}
