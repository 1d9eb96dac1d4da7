import QtQuick
import Merko

// The full-window pages, shown in place of the main area while one of them is in use.
Item {
    id: area
    required property TForm1 form
    readonly property FormTabControl ctl: form.winTab

    objectName: "winTab"
    visible: ctl.visible

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    PageRow {
        objectName: "winTabPages"
        anchors.fill: parent
        tabControl: area.ctl

        InputWindow { form: area.form }
        AgreementWindow { form: area.form }
        InOutWindow { form: area.form }
        BankAccountWindow { form: area.form }
    }
}
