// What the window's controls hold before start-up runs: the links between search fields and
// their lists, and the start texts and states that come from the rooms that own them.
#include "app/form1.h"
#include "ops/profile.h"
#include "session/agreement_text.h"

namespace merko {

void TForm1::prepareControls()
{
    // Each search field filters the list it sits above.
    for (const auto &pair : {std::pair<Control *, ListBox *> {SearchBox1, ratingLB}, {SearchBox2, markLB},
             {SearchBox3, forumLB}, {SearchBox4, transLB}, {SearchBox5, admTransLB}}) {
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
    Label140->setText(Label140->text().replace(QStringLiteral("%SITE%"), env().config.site()));
}

} // namespace merko
