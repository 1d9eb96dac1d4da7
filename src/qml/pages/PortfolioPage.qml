import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Merko

// The investor's holdings with the portfolio totals above them.
PageBase {
    id: page
    name: "TabItem8"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBarBox {
            Layout.fillWidth: true
            title: "МОЙ ПОРТФЕЛЬ"
            subtitleCtl: page.c("portfelVolume1")
            leftItems: PageButton {
                ctl: page.c("SpeedButton9")
                onClicked: page.form.SpeedButton9Click()
            }
            rightItems: PageButton {
                ctl: page.c("SpeedButton1")
                forward: true
                onClicked: page.form.SpeedButton1Click()
            }
        }
        CtlList {
            id: list
            ctl: page.c("portfelLB")
            Layout.fillWidth: true
            Layout.fillHeight: true
            onRowClicked: index => page.run("portfelLBItemClick", index)
            header: Column {
                width: list.width
                InfoCard {
                    ctl: page.c("portfelHeader")
                    width: parent.width
                    CtlLabel { ctl: page.c("portfelVolume4"); width: parent.width }
                    CtlLabel { ctl: page.c("portfelVolume3"); width: parent.width }
                    CtlLabel { ctl: page.c("portfelVolume2"); width: parent.width }
                }
                InfoCard {
                    ctl: page.c("ListBoxHeader2")
                    width: parent.width
                    Row {
                        width: parent.width
                        Repeater {
                            model: ["RUR", "USD", "EUR"]
                            Column {
                                id: total
                                required property string modelData
                                width: parent.width / 3
                                spacing: 4
                                Row {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    spacing: 6
                                    Picture {
                                        kind: total.modelData
                                        width: 18
                                        height: 18
                                    }
                                    Label {
                                        text: total.modelData
                                        color: Theme.textDim
                                        font.pointSize: Theme.fontSmall + 1
                                        font.bold: true
                                    }
                                }
                                CtlLabel {
                                    ctl: page.c("portf_" + total.modelData)
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    font.pointSize: Theme.fontLarge
                                    font.bold: true
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
