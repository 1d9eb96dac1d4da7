/*
 * Builds the form's controls from a table included twice: the first pass creates each control and
 * files it under its name, the second puts the pages into their tab controls, which by then are
 * all registered, wherever they stand in the table.
 */
#include "window/form.h"

namespace merko {

namespace {
// Pages join their tab control; other controls have nothing to join.
void join(const QHash<QString, Control *> &controls, Page *page, const QString &tabControl)
{
    qobject_cast<TabControl *>(controls.value(tabControl))->addPage(page);
}
// The static type of the member picks the overload: a Page pointer goes to the one above, other
// control pointers convert to Control and do nothing here.
void join(const QHash<QString, Control *> &, Control *, const QString &) { }
} // namespace

void Form::createControls()
{
#define CTL(Kind, name, parentName, text, prompt, visible)                                                   \
    name = new Kind(QStringLiteral(#name), this);                                                            \
    name->setText(QStringLiteral(text));                                                                     \
    name->setPrompt(QStringLiteral(prompt));                                                                 \
    name->setVisible(visible);                                                                               \
    m_controls.insert(name->objectName(), name);                                                             \
    m_parents.insert(name->objectName(), QStringLiteral(#parentName));
#include "window/screen_map.def"
#undef CTL

    // Pages join their tab control in table order.
#define CTL(Kind, name, parentName, text, prompt, visible)                                                   \
    join(m_controls, name, QStringLiteral(#parentName));
#include "window/screen_map.def"
#undef CTL
}

} // namespace merko
