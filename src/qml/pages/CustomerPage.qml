import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Merko

// Developer page: the raw customer record, one read-only field per value.
PageBase {
    id: page
    name: "custTab"

    readonly property var fields: [
        "access_rights", "SRVversion", "rating2", "rating1", "adm", "bandays", "privatebiz",
        "lang", "cust_status", "fio", "email", "custID", "compStatus", "cukVG", "cookie",
        "company_name", "compID"
    ]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBarBox {
            Layout.fillWidth: true
            title: "CUSTOMER"
        }
        Flickable {
            id: record
            readonly property var ctl: page.c("ListBox2")
            objectName: "ListBox2"
            visible: ctl.visible
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: column.height + 2 * Theme.margin
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: column
                x: Theme.margin
                y: Theme.margin
                width: record.width - 2 * Theme.margin
                spacing: 6
                Repeater {
                    model: page.fields
                    RowLayout {
                        id: field
                        required property string modelData
                        width: column.width
                        Label {
                            Layout.preferredWidth: 110
                            text: field.modelData
                            color: Theme.textDim
                            font.pointSize: Theme.fontSmall + 1
                        }
                        CtlField {
                            ctl: page.c(field.modelData)
                            Layout.fillWidth: true
                            readOnly: true
                            enabled: false
                        }
                    }
                }
            }
        }
    }
}
