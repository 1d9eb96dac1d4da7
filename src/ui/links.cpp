/*
 * Opens web pages in the system browser and copies edits to the clipboard. Every link opened here
 * goes through openWebPage, which hands it to the platform only after isWebPage accepts it.
 */
#include "ui/links.h"

#include "app/dialogs.h"
#include "app/form1.h"
#include "app/platform.h"

#include <QUrl>

namespace merko::Links {

bool isWebPage(const QString &link)
{
    const QUrl url(link); // as the platform's hand-over parses it
    const QString scheme = url.scheme(); // kept in lower case
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

bool openWebPage(TForm1 &f, const QString &link)
{
    if (!isWebPage(link))
        return false;
    f.platform().openUrl(link);
    return true;
}

void openSite(TForm1 &f) { openWebPage(f, f.env().config.site()); }
void openDescription(TForm1 &f) { openWebPage(f, f.env().config.site() + QStringLiteral("/#descr")); }
void openAgreement(TForm1 &f) { openWebPage(f, f.env().config.agreementDocUrl); }
void openRequisites(TForm1 &f) { openWebPage(f, f.env().config.requisitesDocUrl); }

void openCompanyPage(TForm1 &f)
{
    // A tag of 0 or less means no company is chosen, so the user gets a message instead of a page.
    if (f.TitleKVIT_NUM->tag() > 0)
        openWebPage(f, f.LabelOnOpenFullProfileBT->text());
    else
        f.dialogs().message(QStringLiteral("KVIT не выбран!"));
}

void openProspectus(TForm1 &f)
{
    // An empty path and a text that is not a web link both end in this message.
    if (!openWebPage(f, f.bizPlanPath->text()))
        f.dialogs().message(QStringLiteral("Бизнес-план/ Проспект не найден!"));
}

void copy(TForm1 &f, Control *edit)
{
    // The view finds the edit to highlight by its object name.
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
