#include "ui/links.h"

#include "app/dialogs.h"
#include "app/form1.h"
#include "app/platform.h"

namespace merko::Links {

void openSite(TForm1 &f) { f.platform().openUrl(f.env().config.site()); }
void openDescription(TForm1 &f) { f.platform().openUrl(f.env().config.site() + QStringLiteral("/#descr")); }
void openAgreement(TForm1 &f) { f.platform().openUrl(f.env().config.agreementDocUrl); }
void openRequisites(TForm1 &f) { f.platform().openUrl(f.env().config.requisitesDocUrl); }

void openCompanyPage(TForm1 &f)
{
    if (f.TitleKVIT_NUM->tag() > 0)
        f.platform().openUrl(f.LabelOnOpenFullProfileBT->text());
    else
        f.dialogs().message(QStringLiteral("KVIT не выбран!"));
}

void openProspectus(TForm1 &f)
{
    const QString link = f.bizPlanPath->text();
    if (link.contains(QStringLiteral("http")))
        f.platform().openUrl(link);
    else
        f.dialogs().message(QStringLiteral("Бизнес-план/ Проспект не найден!"));
}

void copy(TForm1 &f, Control *edit)
{
    emit f.selectAllRequested(edit->objectName());
    f.platform().setClipboardText(edit->text());
    f.dialogs().message(QStringLiteral("Скопировано в буфер!"));
}

void copyReferral(TForm1 &f)
{
    if (!f.referalEdit->text().isEmpty())
        copy(f, f.referalEdit);
}

} // namespace merko::Links
