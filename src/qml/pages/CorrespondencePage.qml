import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Merko

// Correspondence with the issuers lives in the web application; this page says where.
PageBase {
    id: page
    ctl: form.TabItem10

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBarBox {
            Layout.fillWidth: true
            title: "МОЯ ПЕРЕПИСКА"
            leftItems: PageButton {
                ctl: page.form.SpeedButton13
                onClicked: page.form.SpeedButton13Click()
            }
            rightItems: PageButton {
                ctl: page.form.SpeedButton4
                forward: true
                onClicked: page.form.SpeedButton4Click()
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Column {
                anchors.centerIn: parent
                width: parent.width - 4 * Theme.margin
                spacing: 20
                Item {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 64
                    height: 60
                    TabIcon {
                        anchors.centerIn: parent
                        kind: 3
                        color: Theme.accent
                        scale: 2.5
                    }
                }
                CtlLabel {
                    ctl: page.form.Label140
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    elide: Text.ElideNone
                    font.pointSize: Theme.fontLarge
                    designColor: Theme.textDim
                }
            }
        }
    }
}
