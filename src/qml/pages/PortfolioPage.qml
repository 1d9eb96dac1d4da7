import QtQuick
import QtQuick.Controls.Basic
import Merko

// The investor's holdings with the portfolio totals above them.
ListPage {
    id: page
    required property TForm1 form

    ctl: form.TabItem8
    listCtl: form.portfelLB
    backCtl: form.SpeedButton9
    forwardCtl: form.SpeedButton1
    title: "МОЙ ПОРТФЕЛЬ"
    subtitleCtl: form.portfelVolume1
    subtitleIsTotal: true
    totalColor: "#32CD32" // lime green
    onBackClicked: form.SpeedButton9Click()
    onForwardClicked: form.SpeedButton1Click()
    onRowChosen: row => form.portfelLBItemClick(row)

    // A line of the totals block.
    component TotalLine: CtlLabel {
        width: parent.width
        amounts: true
        font.pointSize: 13
        wrapMode: Text.WordWrap
        elide: Text.ElideNone
    }

    delegate: InstrumentRow {
        amounts: true
        lineCount: 5
        line1Height: 23
        lineHeight: 15
        textTopMargin: 1
        tileTopMargin: 3
        tileBottomMargin: 3
        badgeBottom: 18
        numberTop: 11
        rightTopMargin: 3
        rightBottomMargin: 3
        rightRightMargin: 3
        captionTop: -1
        holdingPictures: true
        tileAction: "Купить KVIT"
        onTapped: shownRow => page.tapRow(shownRow)
        onTileTapped: (number, tag) => page.form.buyKVITClick(number, tag)
        onCancelTapped: holding => page.form.cancelKVITClick(holding)
        onSellTapped: (holding, sum) => page.form.sellKVITClick(holding, sum)
        // The last row holds the merge button while the core keeps it in the list.
        hostContent: Item {
            Loader {
                x: 15
                y: 5
                width: parent.width - 30
                height: 44
                // The row's content and the loader's button are made in the page's
                // context; qmllint 6.4 cannot see that.
                // qmllint disable unqualified
                active: page.form.goUnionBTHome === page.form.portfelLB.objectName
                sourceComponent: MergeButton {
                    form: page.form
                }
                // qmllint enable unqualified
            }
        }
    }
    // The list makes its header in the page's context; qmllint 6.4 cannot see that
    // without ComponentBehavior: Bound, which Qt 6.4 refuses for list headers.
    // qmllint disable unqualified
    header: Column {
        width: page.listWidth
        // The currency band: white on dim grey.
        Item {
            readonly property FormControl ctl: page.form.ListBoxHeader2
            objectName: ctl.objectName
            visible: ctl.visible
            width: parent.width
            height: band.height + 8
            Rectangle {
                id: band
                x: Theme.margin
                y: 8
                width: parent.width - 2 * Theme.margin
                height: currencies.height + 16
                radius: Theme.radius
                color: "#696969" // dim grey
                Row {
                    id: currencies
                    y: 8
                    width: parent.width
                    Repeater {
                        model: [page.form.portf_RUR, page.form.portf_USD, page.form.portf_EUR]
                        Column {
                            id: total
                            required property FormControl modelData
                            readonly property string currency: modelData.objectName.replace("portf_", "")
                            width: parent.width / 3
                            spacing: 4
                            Row {
                                anchors.horizontalCenter: parent.horizontalCenter
                                spacing: 6
                                Picture {
                                    kind: total.currency
                                    width: 18
                                    height: 18
                                }
                                Label {
                                    textFormat: Text.PlainText
                                    text: total.currency
                                    color: "white"
                                    font.pointSize: Theme.fontSmall + 1
                                    font.bold: true
                                }
                            }
                            CtlLabel {
                                ctl: total.modelData
                                amount: true
                                width: parent.width - 8
                                anchors.horizontalCenter: parent.horizontalCenter
                                horizontalAlignment: Text.AlignHCenter
                                designColor: "white"
                                font.pointSize: Theme.fontLarge
                                font.bold: true
                                fontSizeMode: Text.HorizontalFit
                                minimumPointSize: 7
                            }
                        }
                    }
                }
            }
        }
        // The totals block below the band: 13-point lines, accumulated, paid out, on sale.
        InfoCard {
            ctl: page.form.portfelHeader
            width: parent.width
            TotalLine { ctl: page.form.portfelVolume2; designColor: "#696969" } // dim grey
            TotalLine { ctl: page.form.portfelVolume3; designColor: "#008000" } // green
            TotalLine { ctl: page.form.portfelVolume4; designColor: "#FF0000" } // red
        }
    }
    // qmllint enable unqualified
}
