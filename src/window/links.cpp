#include "window/links.h"

#include "window/dialogs.h"
#include "window/form.h"
#include "window/platform.h"

#include <QUrl>

namespace merko::Links {

bool isWebPage(const QString &link)
{
    const QUrl url(link); // as the platform's hand-over parses it
    const QString scheme = url.scheme(); // kept in lower case
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

bool openWebPage(Form &f, const QString &link)
{
    if (!isWebPage(link))
        return false;
    f.platform().openUrl(link);
    return true;
}

void openSite(Form &f) { openWebPage(f, f.env().config.site()); }
void openDescription(Form &f) { openWebPage(f, f.env().config.site() + QStringLiteral("/#descr")); }
void openAgreement(Form &f) { openWebPage(f, f.env().config.agreementDocUrl); }
void openRequisites(Form &f) { openWebPage(f, f.env().config.requisitesDocUrl); }

void openCompanyPage(Form &f)
{
    if (f.TitleKVIT_NUM->tag() > 0)
        openWebPage(f, f.LabelOnOpenFullProfileBT->text());
    else
        f.dialogs().message(QStringLiteral("KVIT не выбран!"));
}

void openProspectus(Form &f)
{
    if (!openWebPage(f, f.bizPlanPath->text()))
        f.dialogs().message(QStringLiteral("Бизнес-план/ Проспект не найден!"));
}

void copy(Form &f, Control *edit)
{
    emit f.selectAllRequested(edit->objectName());
    f.platform().setClipboardText(edit->text());
    f.dialogs().message(QStringLiteral("Скопировано в буфер!"));
}

void copyReferral(Form &f)
{
    if (!f.referalEdit->text().isEmpty())
        copy(f, f.referalEdit);
}

} // namespace merko::Links
