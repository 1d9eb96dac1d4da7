pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import Merko

// The client's one window: status bar, the five sections with their tab strip, the
// full-window pages, and the side menu. Everything shown is a control of `form`; every user
// action calls one of its handlers.
ApplicationWindow {
    id: window
    required property TForm1 form

    // Inner tab control of each section, in tab order.
    readonly property list<FormTabControl> sectionTabControls: [form.TabControl2, form.TabControl3, form.TabControl1,
                                                                form.TabControl4, form.TabControl5]
    readonly property bool navigable: mainArea.visible && !winArea.visible && !sideMenu.opened
                                      && !messageBox.opened && !window.form.busy

    // The list on screen that can be saved as CSV; empty on other pages.
    readonly property string exportableList: {
        const section = window.form.mainTab.activeName
        const page = section === "TabItem2" ? window.form.TabControl3.activeName
            : section === "TabItem3" ? window.form.TabControl1.activeName
            : section === "TabItem7" ? window.form.TabControl5.activeName : ""
        return ({"TabItem8": "portfelLB", "TabItem15": "accLB", "TabItem18": "transLB",
                 "AdminTab": "admTransLB"})[page] ?? ""
    }

    signal messageAnswered(bool yes)
    signal imagePicked(string url)
    signal saveFilePicked(string url)

    // Shows a box of `kind`: "message", a Yes/No "question", a "destructive" question (its
    // default is "Нет") or a "link" to copy; `messageAnswered` reports the answer.
    function ask(kind, text, link) { messageBox.ask(kind, text, link) }

    // Asks for an image file; `imagePicked` reports its URL, empty when cancelled.
    function pickImage() { imagePicker.open() }

    // Asks where to save a file, offering `suggested` (a file URL); `saveFilePicked` reports it.
    function pickSaveFile(suggested) {
        savePicker.selectedFile = suggested
        savePicker.open()
    }

    // A change notice shown in the window, when the desktop shows none of its own.
    function showToast(title, text) { toast.show(title, text) }

    // The section pages of the tab strip, in its order (Ctrl+1 … Ctrl+5).
    readonly property list<FormPage> sectionPages: [form.TabItem1, form.TabItem2, form.TabItem3, form.TabItem4,
                                                    form.TabItem7]

    // Ctrl+F: the keyboard to the search field of the list on screen, its text selected.
    function focusSearch() {
        const todo = [mainArea]
        while (todo.length > 0) {
            const item = todo.pop()
            if (!item.visible)
                continue
            if (item.objectName.startsWith("SearchBox")) {
                // The page on screen, not one beside it; scrolled up with its list, it comes
                // back into sight as it takes the keyboard.
                const at = item.mapToItem(column, 0, 0)
                if (at.x >= 0 && at.x < column.width) {
                    item.forceActiveFocus(Qt.ShortcutFocusReason)
                    item.selectAll()
                    return
                }
            }
            for (let i = 0; i < item.children.length; ++i)
                todo.push(item.children[i])
        }
    }

    // A swipe of the section on screen, for the keyboard: left brings the next page.
    function swipeSection(left) {
        const index = window.form.mainTab.activeIndex
        if (index >= 0 && index < window.sectionTabControls.length)
            window.form.swipe(window.sectionTabControls[index].objectName, left)
    }

    width: 423
    height: 647
    minimumWidth: Theme.windowMinWidth
    minimumHeight: Theme.windowMinHeight
    title: "MERKO"
    color: Theme.background
    font.family: Theme.fontFamily

    // Closing the one window closes the client, whatever the window is busy with; its place
    // is remembered for the next start.
    onClosing: {
        window.form.rememberGeometry(Qt.rect(x, y, width, height))
        window.form.FormClose()
    }

    // Opens centred on its screen, its top edge never above the screen's.
    Component.onCompleted: {
        Theme.masker = window.form
        // Where it was last closed, if that place is still on a screen; else centred.
        const saved = window.form.savedGeometry()
        const onScreen = saved.width > 0 && saved.x >= Screen.virtualX - saved.width / 2
                         && saved.y >= Screen.virtualY
                         && saved.x + saved.width / 2 <= Screen.virtualX + Screen.desktopAvailableWidth
                         && saved.y + 40 <= Screen.virtualY + Screen.desktopAvailableHeight
        if (onScreen) {
            width = Math.max(minimumWidth, Math.min(saved.width, Screen.desktopAvailableWidth))
            height = Math.max(minimumHeight, Math.min(saved.height, Screen.desktopAvailableHeight))
            x = saved.x
            y = saved.y
        } else {
            x = Screen.virtualX + Math.round((Screen.width - width) / 2)
            y = Screen.virtualY + Math.max(0, Math.round((Screen.height - height) / 2))
        }
        visible = true
    }

    Item {
        id: root
        anchors.fill: parent
        focus: true

        // Escape stands for the hardware Back key.
        Keys.onEscapePressed: event => {
            if (window.navigable)
                window.form.FormKeyUp(137)
            event.accepted = true
        }

        StatusBar {
            id: statusBar
            form: window.form
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
        }
        OfflineBand {
            id: offlineBand
            form: window.form
            anchors.top: statusBar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
        }
        // The sections and the full-window pages keep to a readable column, centred on a wide
        // window; the bands above run across the whole window.
        Item {
            id: column
            objectName: "contentColumn"
            anchors.top: offlineBand.bottom
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, Theme.columnMaxWidth)

            MainArea {
                id: mainArea
                form: window.form
                anchors.fill: parent
            }
            WindowArea {
                id: winArea
                form: window.form
                anchors.fill: parent
            }
        }
        // Where the window is wider than the column, a line on each side marks its edge.
        Repeater {
            model: column.width < root.width ? [column.x - 1, column.x + column.width] : []
            Rectangle {
                required property real modelData
                x: modelData
                y: column.y
                width: 1
                height: column.height
                color: Theme.divider
            }
        }

        // The mouse's Back button is the Back key too.
        TapHandler {
            acceptedButtons: Qt.BackButton
            onTapped: if (window.navigable) window.form.FormKeyUp(137)
        }
    }

    // Ctrl+1 … Ctrl+5 open the sections, as their tabs do.
    component SectionKey: Shortcut {
        required property int section
        sequence: "Ctrl+" + (section + 1)
        enabled: window.navigable && window.sectionPages[section].visible
        onActivated: window.form.mainTabClick(section)
    }
    SectionKey { section: 0 }
    SectionKey { section: 1 }
    SectionKey { section: 2 }
    SectionKey { section: 3 }
    SectionKey { section: 4 }
    Shortcut {
        sequence: "Ctrl+F"
        enabled: window.navigable
        onActivated: window.focusSearch()
    }
    // A page that hides the item with the keyboard leaves it with the window; the window's
    // keys (Escape for Back) come back to the main area.
    onActiveFocusItemChanged: {
        if (active && (activeFocusItem === null || activeFocusItem === contentItem))
            root.forceActiveFocus()
    }

    Shortcut {
        sequence: "Alt+Left"
        enabled: window.navigable
        onActivated: window.swipeSection(false)
    }
    Shortcut {
        sequence: "Alt+Right"
        enabled: window.navigable
        onActivated: window.swipeSection(true)
    }
    // Fresh data now.
    Shortcut {
        sequence: "F5"
        enabled: !window.form.busy
        onActivated: window.form.refreshNowClick()
    }
    // Money amounts hidden for a shared screen, or shown again.
    Shortcut {
        sequence: "Ctrl+Shift+H"
        onActivated: window.form.discreetClick()
    }
    Binding {
        target: Theme
        property: "discreet"
        value: window.form.discreet
    }
    // Saves the list on screen (history, approvals, portfolio, accounts) as a CSV file.
    Shortcut {
        sequence: "Ctrl+E"
        enabled: window.navigable && window.exportableList !== ""
        onActivated: window.form.exportCsv(window.exportableList)
    }

    // Stands for the developer gesture on the profile pages.
    Shortcut {
        sequence: "Ctrl+Shift+D"
        enabled: window.navigable
        onActivated: window.form.DebugExecute()
    }

    SideMenu {
        id: sideMenu
        form: window.form
        exportList: window.exportableList
    }
    MessageBox {
        id: messageBox
        onAnswered: yes => window.messageAnswered(yes)
    }
    BusyOverlay {
        visible: window.form.busy
    }
    Toast {
        id: toast
    }
    FileDialog {
        id: imagePicker
        objectName: "imagePicker"
        title: "Паспорт"
        acceptLabel: "Выбрать"
        rejectLabel: "Отмена"
        nameFilters: ["Изображения (*.png *.jpg *.jpeg *.bmp)"]
        onAccepted: window.imagePicked(String(selectedFile))
        onRejected: window.imagePicked("")
    }
    FileDialog {
        id: savePicker
        objectName: "savePicker"
        title: "Сохранить как CSV"
        acceptLabel: "Сохранить"
        rejectLabel: "Отмена"
        fileMode: FileDialog.SaveFile
        defaultSuffix: "csv"
        nameFilters: ["Таблица CSV (*.csv)"]
        onAccepted: window.saveFilePicked(String(selectedFile))
        onRejected: window.saveFilePicked("")
    }
}
