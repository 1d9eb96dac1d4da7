#include "app/form1.h"
#include "ops/profile.h"
#include "session/agreement_text.h"

namespace merko {

namespace {
// Pages join their tab control; other controls have nothing to join.
void join(const QHash<QString, Control *> &controls, Page *page, const QString &tabControl)
{
    qobject_cast<TabControl *>(controls.value(tabControl))->addPage(page);
}
void join(const QHash<QString, Control *> &, Control *, const QString &) { }
} // namespace

void TForm1::createControls()
{
#define CTL(Kind, name, parentName, text, prompt, visible)                                                   \
    name = new Kind(QStringLiteral(#name), this);                                                            \
    name->setText(QStringLiteral(text));                                                                     \
    name->setPrompt(QStringLiteral(prompt));                                                                 \
    name->setVisible(visible);                                                                               \
    m_controls.insert(name->objectName(), name);                                                             \
    m_parents.insert(name->objectName(), QStringLiteral(#parentName));
#include "ui/screen_map.def"
#undef CTL

    // Pages join their tab control in table order.
#define CTL(Kind, name, parentName, text, prompt, visible)                                                   \
    join(m_controls, name, QStringLiteral(#parentName));
#include "ui/screen_map.def"
#undef CTL

    // Each search field filters the list it sits above.
    for (const auto &pair : {std::pair<Control *, ListBox *> {SearchBox1, ratingLB},
             {SearchBox2, markLB}, {SearchBox3, forumLB}, {SearchBox4, transLB}, {SearchBox5, admTransLB}}) {
        Control *field = pair.first; // named copies: clang 14 cannot capture structured bindings
        ListBox *list = pair.second;
        connect(field, &Control::textChanged, list, [field, list] { list->setSearchText(field->text()); });
    }

    // The feed section is designed to open on its feed, not on the correspondence.
    TabControl4->setPage(TabItem11);
    // The profile is read-only until editing starts (the edit button's light grey tint): its
    // edits take no typing, its pickers and switches are disabled.
    Profile::setEditing(*this, false);
    // The input window's target currencies as designed; a conversion refills them.
    for (const char *currency : {"USD", "EUR", "RUR"})
        inputWinCombo->addItem({.text = QLatin1String(currency)});
    inputWinCombo->setItemIndex(0);
    Memo3->setText(userAgreementText());
    Label140->setText(Label140->text().replace(QStringLiteral("%SITE%"), m_env.config.site()));
}

} // namespace merko
