/*
 * Supplies the built-in addresses of the client and derives further ones from the server URL. Each
 * macro below applies only when the build has not defined it already. The host, the site and the
 * installer link are computed from serverUrl on each call, so a changed serverUrl carries over to
 * them, while the document and payment links stay independent of it.
 */
#include "window/config.h"

#include <QUrl>

#ifndef MERKO_HOST
#define MERKO_HOST "merko.example"
#endif
#ifndef MERKO_AGREEMENT_DOC_URL
#define MERKO_AGREEMENT_DOC_URL "https://docs.merko.example/agreement/view"
#endif
#ifndef MERKO_REQUISITES_DOC_URL
#define MERKO_REQUISITES_DOC_URL "https://docs.merko.example/requisites/view"
#endif
#ifndef MERKO_PARTNER_DEPOSIT_URL
#define MERKO_PARTNER_DEPOSIT_URL "https://pay.merko.example/deposit"
#endif
#ifndef MERKO_WEBMONEY_URL
#define MERKO_WEBMONEY_URL "https://wallet.webmoney.example/logon"
#endif
#ifndef MERKO_YANDEX_MONEY_URL
#define MERKO_YANDEX_MONEY_URL "https://money.yandex.example/to/410011234567890"
#endif
#ifndef MERKO_QIWI_URL
#define MERKO_QIWI_URL "https://qiwi.example/n/MERKO"
#endif
#ifndef MERKO_DEV_EMAIL_PREFIX
#define MERKO_DEV_EMAIL_PREFIX "MERKODEV@"
#endif

namespace merko {

Config Config::defaults()
{
    Config c;
    // The adjacent literals are joined at compile time, so MERKO_HOST has to be a string literal
    // without scheme or path.
    c.serverUrl = QStringLiteral("http://" MERKO_HOST "/serv.php");
    c.agreementDocUrl = QStringLiteral(MERKO_AGREEMENT_DOC_URL);
    c.requisitesDocUrl = QStringLiteral(MERKO_REQUISITES_DOC_URL);
    c.partnerDepositUrl = QStringLiteral(MERKO_PARTNER_DEPOSIT_URL);
    c.webMoneyUrl = QStringLiteral(MERKO_WEBMONEY_URL);
    c.yandexMoneyUrl = QStringLiteral(MERKO_YANDEX_MONEY_URL);
    c.qiwiUrl = QStringLiteral(MERKO_QIWI_URL);
    c.devEmailPrefix = QStringLiteral(MERKO_DEV_EMAIL_PREFIX);
    return c;
}

QString Config::pickServerUrl(const QString &option, const QByteArray &environment)
{
    // An empty option or variable counts as not given and falls through to the next source.
    if (!option.isEmpty())
        return option;
    if (!environment.isEmpty())
        return QString::fromLocal8Bit(environment);
    return defaults().serverUrl;
}

QString Config::host() const
{
    const QUrl url(serverUrl);
    return url.port() > 0 ? url.host() + u':' + QString::number(url.port()) : url.host();
}

QString Config::site() const { return QStringLiteral("https://") + host(); }

QString Config::updateUrl() const { return site() + QStringLiteral("/MERKO.exe"); }

} // namespace merko
