pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Merko

// A date edit: the control's text is the date as DD.MM.YYYY. It can be typed (digits and
// points; a complete date such as 5.3.1980 is written out as 05.03.1980 when the field is
// left) or picked from a month calendar. While the control is disabled the field is read-only
// and the calendar cannot be opened.
Item {
    id: dateField
    required property FormControl ctl
    readonly property bool writable: ctl.enabled
    readonly property alias calendar: popup

    visible: ctl.visible
    implicitHeight: 40

    // The date a DD.MM.YYYY text (one-digit day and month allowed) names, or null.
    function parse(text) {
        const m = /^(\d{1,2})\.(\d{1,2})\.(\d{4})$/.exec(text)
        if (!m)
            return null
        const d = new Date(Number(m[3]), Number(m[2]) - 1, Number(m[1]))
        return d.getDate() === Number(m[1]) && d.getMonth() === Number(m[2]) - 1 ? d : null
    }
    function pick(date) {
        dateField.ctl.text = Qt.formatDate(date, "dd.MM.yyyy")
        popup.close()
    }

    CtlField {
        id: field
        ctl: dateField.ctl
        anchors.left: parent.left
        anchors.right: calendarButton.left
        anchors.rightMargin: 6
        enabled: true
        readOnly: !dateField.writable
        activeFocusOnTab: dateField.writable
        activeFocusOnPress: dateField.writable
        placeholderText: dateField.writable ? "ДД.ММ.ГГГГ" : ""
        inputMethodHints: Qt.ImhDate
        validator: RegularExpressionValidator { regularExpression: /^\d{0,2}(\.\d{0,2}(\.\d{0,4})?)?$/ }
        onEditingFinished: {
            const d = dateField.parse(text)
            if (d && !readOnly)
                dateField.ctl.text = Qt.formatDate(d, "dd.MM.yyyy")
        }
    }

    AbstractButton {
        id: calendarButton
        objectName: dateField.ctl.objectName + "Calendar"
        anchors.right: parent.right
        width: 40
        height: 40
        enabled: dateField.writable
        // The date is typed in the field; the calendar is for the mouse.
        focusPolicy: Qt.NoFocus
        Accessible.name: "Календарь"
        onClicked: popup.open()
        background: Rectangle {
            radius: 8
            color: calendarButton.pressed ? "#EAF2FD" : "white"
            border.color: Theme.divider
            opacity: calendarButton.enabled ? 1 : 0.5
        }
        // A small calendar sheet: two rings and a grid of day dots.
        contentItem: Item {
            opacity: calendarButton.enabled ? 1 : 0.4
            Rectangle {
                anchors.centerIn: parent
                width: 20
                height: 18
                radius: 3
                color: "white"
                border.color: Theme.accent
                border.width: 2
                Rectangle { width: parent.width; height: 5; radius: 2; color: Theme.accent }
                Grid {
                    x: 4
                    y: 8
                    columns: 3
                    spacing: 2
                    Repeater {
                        model: 6
                        Rectangle { width: 2; height: 2; color: Theme.accent }
                    }
                }
                Repeater {
                    model: 2
                    Rectangle {
                        required property int index
                        x: 5 + index * 8
                        y: -3
                        width: 2
                        height: 5
                        color: Theme.text
                    }
                }
            }
        }
    }

    Popup {
        id: popup
        objectName: dateField.ctl.objectName + "Popup"
        // The month on show.
        property int year: 1980
        property int month: 0
        readonly property var selected: dateField.parse(dateField.ctl.text)
        readonly property var monthNames: ["Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль",
                                           "Август", "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"]

        function shift(months) {
            const d = new Date(year, month + months, 1)
            year = d.getFullYear()
            month = d.getMonth()
        }
        // The first Monday on or before the 1st of the month on show.
        function gridStart() {
            const first = new Date(year, month, 1)
            return new Date(year, month, 1 - (first.getDay() + 6) % 7)
        }

        y: dateField.height + 4
        margins: 8
        width: 300
        padding: 10
        modal: true
        focus: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onAboutToShow: {
            const d = selected ? selected : new Date()
            year = d.getFullYear()
            month = d.getMonth()
        }
        background: Rectangle {
            radius: Theme.radius
            color: "white"
            border.color: Theme.divider
        }

        ColumnLayout {
            anchors.fill: parent
            spacing: 6
            RowLayout {
                Layout.fillWidth: true
                ToolButton {
                    objectName: "previousMonth"
                    text: "‹"
                    Accessible.name: "Предыдущий месяц"
                    font.pointSize: Theme.fontLarge
                    onClicked: popup.shift(-1)
                }
                Label {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: popup.monthNames[popup.month]
                    font.bold: true
                    color: Theme.text
                }
                ToolButton {
                    objectName: "nextMonth"
                    text: "›"
                    Accessible.name: "Следующий месяц"
                    font.pointSize: Theme.fontLarge
                    onClicked: popup.shift(1)
                }
                SpinBox {
                    objectName: "year"
                    from: 1900
                    to: 2100
                    value: popup.year
                    editable: true
                    implicitWidth: 110
                    textFromValue: (value, locale) => String(value)
                    valueFromText: (text, locale) => Number(text)
                    onValueModified: popup.year = value
                }
            }
            Grid {
                columns: 7
                Layout.alignment: Qt.AlignHCenter
                Repeater {
                    model: ["Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"]
                    Label {
                        required property string modelData
                        textFormat: Text.PlainText
                        width: 38
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData
                        color: Theme.textDim
                        font.pointSize: Theme.fontSmall
                    }
                }
                Repeater {
                    model: 42
                    AbstractButton {
                        id: day
                        required property int index
                        readonly property date date: {
                            const s = popup.gridStart()
                            return new Date(s.getFullYear(), s.getMonth(), s.getDate() + index)
                        }
                        readonly property bool inMonth: date.getMonth() === popup.month
                        readonly property bool chosen: popup.selected !== null
                                                       && date.getTime() === popup.selected.getTime()
                        objectName: "day_" + Qt.formatDate(date, "dd.MM.yyyy")
                        width: 38
                        height: 32
                        focusPolicy: Qt.NoFocus
                        Accessible.name: Qt.formatDate(date, "dd.MM.yyyy")
                        onClicked: dateField.pick(date)
                        background: Rectangle {
                            radius: 6
                            color: day.chosen ? Theme.accent : day.pressed ? "#EAF2FD" : "transparent"
                        }
                        contentItem: Label {
                            textFormat: Text.PlainText
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: day.date.getDate()
                            color: day.chosen ? "white" : day.inMonth ? Theme.text : "#B0B8C1"
                            font.bold: day.chosen
                        }
                    }
                }
            }
        }
    }
}
