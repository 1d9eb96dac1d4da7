pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Merko

// Developer page: the raw customer record, one read-only field per value.
PageBase {
    id: page
    ctl: form.custTab
    // As much of one value as the page lays out.
    readonly property int shownChars: 4000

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
                    Item {
                        id: field
                        required property FormControl modelData
                        width: column.width
                        height: Math.max(name.height, value.height)
                        Label {
                            textFormat: Text.PlainText
                            id: name
                            width: 110
                            anchors.verticalCenter: parent.verticalCenter
                            text: field.modelData.objectName
                            color: Theme.textDim
                            font.pointSize: Theme.fontSmall + 1
                        }
                        // A long value (the cookie) wraps within the page; a huge one is shown
                        // in part, so that the page never lays out megabytes of text.
                        TextArea {
                            id: value
                            readonly property string whole: field.modelData.text
                            x: name.width + 6
                            width: parent.width - x
                            objectName: field.modelData.objectName
                            text: whole.length > page.shownChars ? whole.slice(0, page.shownChars - 1) + "…" : whole
                            placeholderText: field.modelData.prompt
                            visible: field.modelData.visible
                            readOnly: true
                            enabled: false
                            wrapMode: TextEdit.Wrap
                            font.pointSize: Theme.fontNormal
                            background: Rectangle {
                                radius: 8
                                color: "#F4F6F9"
                                border.color: Theme.divider
                            }
                        }
                    }
                }
            }
        }
    }
}
