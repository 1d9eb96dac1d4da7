import QtQuick
import QtQuick.Layouts
import Merko

// A page of one list: the tool bar with its page buttons, the list with a search field (or a
// header of the page's own) above its rows, "ничего не найдено" when the search finds nothing,
// and whatever the page adds at the foot of the list or below it. The page takes the controls
// it shows; the row's look comes in `delegate`, which reports taps through `tapRow`.
Rectangle {
    id: page
    required property FormControl ctl
    required property FormListBox listCtl
    property FormControl searchCtl: null
    property FormControl backCtl: null
    property FormControl forwardCtl: null
    property FormControl menuCtl: null // a menu button in place of the back button

    property alias title: bar.title
    property alias subtitle: bar.subtitle
    property alias subtitleCtl: bar.subtitleCtl
    property alias subtitleIsTotal: bar.subtitleIsTotal
    property alias totalColor: bar.totalColor
    property alias delegate: list.delegate
    // A header of the page's own replaces the search field.
    property alias header: list.header
    property alias footer: list.footer
    // Below the list, across the page.
    default property alias below: belowSlot.data
    readonly property real listWidth: list.width

    signal backClicked()
    signal forwardClicked()
    signal menuClicked()
    signal rowChosen(int row)

    function tapRow(shownRow) { list.tapRow(shownRow) }

    objectName: ctl.objectName
    visible: ctl.visible
    color: Theme.background

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ToolBarBox {
            id: bar
            Layout.fillWidth: true
            // A page with no such button has no such control. The loaders make the buttons in
            // the page's context; qmllint 6.4 cannot see that.
            // qmllint disable unqualified
            leftItems: Loader {
                active: page.menuCtl !== null || page.backCtl !== null
                sourceComponent: PageButton {
                    ctl: page.menuCtl !== null ? page.menuCtl : page.backCtl
                    glyph: page.menuCtl !== null ? "☰" : ""
                    onClicked: page.menuCtl !== null ? page.menuClicked() : page.backClicked()
                }
            }
            rightItems: Loader {
                active: page.forwardCtl !== null
                sourceComponent: PageButton {
                    ctl: page.forwardCtl
                    forward: true
                    onClicked: page.forwardClicked()
                }
            }
            // qmllint enable unqualified
        }
        CtlList {
            id: list
            ctl: page.listCtl
            Layout.fillWidth: true
            Layout.fillHeight: true
            onRowClicked: row => page.rowChosen(row)
            // The list makes its header in the page's context; qmllint 6.4 cannot see that
            // without ComponentBehavior: Bound, which Qt 6.4 refuses for list headers.
            // qmllint disable unqualified
            header: Column {
                width: list.width
                padding: Theme.margin
                SearchField {
                    ctl: page.searchCtl
                    width: parent.width - 2 * Theme.margin
                    // Other rows are shown now: the keyboard's row starts again from the top.
                    onTextEdited: list.keyRow = -1
                }
            }
            // qmllint enable unqualified
        }
        ColumnLayout {
            id: belowSlot
            Layout.fillWidth: true
            visible: children.length > 0
            spacing: 0
        }
    }
}
