#pragma once

// The core's types as the view sees them: the window and its kinds of control, known to QML
// and qmllint by name and made only by the core, which itself stays free of QtQml. The names
// carry "Form" so that they never shadow QtQuick.Controls' Control and ComboBox.

#include "app/form1.h"

#include <QtQml/qqml.h>

namespace merko::view {

// The window.
struct TForm1Foreign
{
    Q_GADGET
    QML_FOREIGN(merko::TForm1)
    QML_NAMED_ELEMENT(TForm1)
    QML_UNCREATABLE("made by the core")
};

// The window's state, which the window derives from: its controls, `busy` and where the merge
// button stands. Known to QML only through the window.
struct FormStateForeign
{
    Q_GADGET
    QML_FOREIGN(merko::Form)
    QML_ANONYMOUS
};

// Any control: text, tags, visibility, colour.
struct FormControlForeign
{
    Q_GADGET
    QML_FOREIGN(merko::Control)
    QML_NAMED_ELEMENT(FormControl)
    QML_UNCREATABLE("made by the core")
};

// A page of a tab control.
struct FormPageForeign
{
    Q_GADGET
    QML_FOREIGN(merko::Page)
    QML_NAMED_ELEMENT(FormPage)
    QML_UNCREATABLE("made by the core")
};

// Pages with one active.
struct FormTabControlForeign
{
    Q_GADGET
    QML_FOREIGN(merko::TabControl)
    QML_NAMED_ELEMENT(FormTabControl)
    QML_UNCREATABLE("made by the core")
};

// A list: its rows, and `shown` filtered by the search.
struct FormListBoxForeign
{
    Q_GADGET
    QML_FOREIGN(merko::ListBox)
    QML_NAMED_ELEMENT(FormListBox)
    QML_UNCREATABLE("made by the core")
};

// A picker.
struct FormComboBoxForeign
{
    Q_GADGET
    QML_FOREIGN(merko::ComboBox)
    QML_NAMED_ELEMENT(FormComboBox)
    QML_UNCREATABLE("made by the core")
};

// A multi-line text.
struct FormMemoForeign
{
    Q_GADGET
    QML_FOREIGN(merko::Memo)
    QML_NAMED_ELEMENT(FormMemo)
    QML_UNCREATABLE("made by the core")
};

// The drawer.
struct FormSideMenuForeign
{
    Q_GADGET
    QML_FOREIGN(merko::SideMenu)
    QML_NAMED_ELEMENT(FormSideMenu)
    QML_UNCREATABLE("made by the core")
};

} // namespace merko::view
