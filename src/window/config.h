#pragma once

#include <QString>

namespace merko {

// Where the client talks to and what it links to. Defaults are fixed at build time; the
// server URL may be overridden at run time (--server or MERKO_SERVER).
struct Config
{
    QString serverUrl; // http://host/serv.php
    QString agreementDocUrl; // the user agreement, view mode
    QString requisitesDocUrl; // the payment requisites, view mode
    // The outside payment pages a deposit opens after its request was accepted.
    QString partnerDepositUrl; // the payment partner's deposit page; the query is added
    QString webMoneyUrl; // WebMoney wallet sign-in page (.../logon)
    QString yandexMoneyUrl; // Yandex.Money transfer page of the service's wallet (.../to/<wallet>)
    QString qiwiUrl; // the service's QIWI page (.../n/MERKO)
    QString devEmailPrefix; // upper case, ends in "@": such e-mails are administrators

    static Config defaults();
    // The server URL from --server (wins) or MERKO_SERVER, else the built-in one.
    static QString pickServerUrl(const QString &option, const QByteArray &environment);

    QString host() const; // host of the server URL (with the port when one is given)
    QString site() const; // https:// + host
    QString updateUrl() const; // the installer download
};

} // namespace merko
