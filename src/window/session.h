#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace merko {

// The session-wide values that live outside the controls, with their start values.
struct Session
{
    QString P1, P2; // decimal separator swap: every P1 becomes P2 before a number is read

    // Pending replies, each its text in UTF-8: refresh, instrument, customer, upload.
    QByteArray ajax1, ajax2, ajax3, ajax4;

    QString escrowCardRUR, escrowCardRUR_2, wmPurseUSD, wmPurseEUR, wmPurseRUR;
    int statCurr = 0;
    int citizenship = 0;
    int passScan = 0;
    double countryNdfl = 13.0;
    double countryNalog = 0.0;

    double kvit58_7 = 0.0;
    double kvit58monthTP = 0.0;
    double drProfitServTax = 0.49;
    double withdrawPersTaxFL = 1.5;
    double withdrawFixTaxFL = 99.0;
    double withdrawFixTaxComp = 50.0;

    // The bank accounts known when a new one was sent: once the list comes back, the deposit
    // window selects the first account not among them. Unset while nothing was added.
    std::optional<QList<int>> bankAccountsBeforeAdd;

    int invMailStop = 0;
    int selfEmployed = 0;
    QString oSystem;
    QString custCheckSum, parsCheckSum;
    int needDebugCnt = 0;
    // How many times the session was reset; what was shown before a reset is nobody's news.
    int resets = 0;

    QString serv;
    QString MERKOver = QStringLiteral("1.191");
    QString _UserAgent;
};

} // namespace merko
