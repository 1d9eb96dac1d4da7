/*
 * Opens links in the system browser and copies field texts to the clipboard. The page openers all
 * go through openWebPage, which tests the link with isWebPage before the platform sees it and
 * falls back to a dialog with the link. Their callers get no result, as the user has been told by
 * then.
 */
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
    // The host test refuses links such as "https:page", which have a web scheme but name no
    // server.
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

bool openWebPage(Form &f, const QString &link)
{
    if (!isWebPage(link)) {
        // Never handed over, but not hidden either: the user may judge it and copy it.
        if (!link.trimmed().isEmpty())
            f.dialogs().showLink(QStringLiteral("Эта ссылка не ведёт на веб-страницу, поэтому клиент "
                                                "её не открывает. Её можно скопировать:"),
                link);
        return false;
    }
    if (!f.platform().tryOpenUrl(link))
        f.dialogs().showLink(
            QStringLiteral("Не удалось открыть ссылку в браузере. Её можно скопировать и открыть вручную:"),
            link);
    // Also true when the desktop refused the link: the result says only that it was a web page.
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
    // Tested here first so that an empty or unusable path gets this message instead of the link
    // box.
    if (isWebPage(f.bizPlanPath->text()))
        openWebPage(f, f.bizPlanPath->text());
    else
        f.dialogs().message(QStringLiteral("Бизнес-план/ Проспект не найден!"));
}

void copy(Form &f, Control *edit)
{
    // The selection is only requested by name; the clipboard text is read from the control itself,
    // so the copy does not depend on it.
    emit f.selectAllRequested(edit->objectName());
    f.platform().setClipboardText(edit->text());
    f.dialogs().notice(QStringLiteral("Скопировано в буфер!"));
}

void copyReferral(Form &f)
{
    if (!f.referalEdit->text().isEmpty())
        copy(f, f.referalEdit);
}

} // namespace merko::Links
