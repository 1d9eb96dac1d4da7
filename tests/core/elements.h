#pragma once

// Elements of the data sections as the service writes them, for the tests of the sections and
// of the reply walk.

#include <QString>

namespace merko::test {

// An "acc" element: one money account.
inline QString accElement(int currency, const char *abbr, const char *ready)
{
    return QStringLiteral("<acc accCurr='%1' accCurrTxt='%2' accReady='%3' str1='%3 %2' str2='Доступно' "
                          "str3='Остаток: 1' str4='Ожидается: 2' str5='Резерв: 3'>Валюта</acc>")
        .arg(currency)
        .arg(QLatin1String(abbr), QString::fromUtf8(ready));
}

// A "rating" element: one instrument of the rating.
inline QString ratingElement(int number, int aggType, int status, int type, const char *line1 = "Хлеб")
{
    return QStringLiteral("<rating aggType='%1' drCompID='101' drStatus='%2' drType='%3' str1='%4' "
                          "str2='12% - 17%' str3='ООО «Северный хлеб»' str4='до 15.01.2027'>%5</rating>")
        .arg(aggType)
        .arg(status)
        .arg(type)
        .arg(QString::fromUtf8(line1))
        .arg(number);
}

// A "portfel" element: one holding of the portfolio.
inline QString holding(int number, int state, int status, const char *sum = "1000.00", int kvit = 51)
{
    return QStringLiteral("<portfel kusSum='%1' dr_id='%2' drCompID='101' aggType='1' drStatus='%3' "
                          "drType='0' kusStatus='%4' str1='%1 RUR' str2='Хлеб' str3='Доля №%5' "
                          "str4='Накоплено' str5='Статус'>%5</portfel>")
        .arg(QString::fromUtf8(sum))
        .arg(kvit)
        .arg(status)
        .arg(state)
        .arg(number);
}

// Three holdings (301, 303, 308) and the portfolio's checksum "p1": four rows with the merge row.
inline QString threeHoldings()
{
    return holding(301, 1, 1) + holding(303, 1, 2) + holding(308, 3, 5)
        + QStringLiteral("<portfelCheckSum>p1</portfelCheckSum>");
}

// A "forum" element: one message of the feed.
inline QString forum(const char *id, const char *code, const char *message = "Выплачен доход за ноябрь.")
{
    return QStringLiteral("<forum for_id='%1' forCode='%2' str1='11.12.2025 17:40 · сообщение №%1' "
                          "str2='ООО «Северный хлеб»' str3='Выплата дохода'>%3</forum>")
        .arg(QLatin1String(id), QLatin1String(code), QString::fromUtf8(message));
}

// The values of a "trans" (history) or "admTrans" (approval list) element.
struct Transaction
{
    const char *id = "5001";
    const char *sum = "10.50";
    const char *curr = "3";
    const char *confirm = "1";
};

inline QString transaction(
    const char *name, const Transaction &e, const char *str3 = "со счёта 40817810938160012345")
{
    return QStringLiteral("<%1 sum='%2' curr='%3' confirm='%4' str1='+10.50 RUR' str2='Пополнение' str3='%5' "
                          "str4='10.01.2025 11:02 · транзакция №%6'>%6</%1>")
        .arg(QLatin1String(name), QLatin1String(e.sum), QLatin1String(e.curr), QLatin1String(e.confirm),
            QString::fromUtf8(str3), QLatin1String(e.id));
}

} // namespace merko::test
