pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Merko

// Developer page: the raw customer record, one read-only field per value.
PageBase {
    id: page
    ctl: form.custTab

    readonly property list<FormControl> fields: [
        page.form.access_rights, page.form.SRVversion, page.form.rating2, page.form.rating1,
        page.form.adm, page.form.bandays, page.form.privatebiz, page.form.lang,
        page.form.cust_status, page.form.fio, page.form.email, page.form.custID,
        page.form.compStatus, page.form.cukVG, page.form.cookie, page.form.company_name,
        page.form.compID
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
            readonly property FormListBox ctl: page.form.ListBox2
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
                        required property FormControl modelData
                        width: column.width
                        Label {
                            textFormat: Text.PlainText
                            Layout.preferredWidth: 110
                            text: field.modelData.objectName
                            color: Theme.textDim
                            font.pointSize: Theme.fontSmall + 1
                        }
                        CtlField {
                            ctl: field.modelData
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
