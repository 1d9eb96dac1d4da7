/*
 * Checks the masking that hides money amounts: each digit of an amount becomes one dot character,
 * while signs, separators, currency and the other words of the line stay where they were.
 */
#include "ui/discreet.h"

#include <gtest/gtest.h>

namespace merko {
namespace {

TEST(Discreet, AmountsLoseTheirDigitsOtherNumbersKeepThem)
{
    const QString d = QString(Discreet::dot);
    struct Case
    {
        const char *name;
        QString line;
        QString shown;
    };
    // Each %1 in a shown text stands for one hidden digit, so -150.00 EUR needs five of them. In
    // these rows a number is masked when a currency follows it: 3.9%, a date and RUR-70123, where
    // the currency comes first, keep their digits.
    const Case cases[] = {
        {"grouped with blanks, point", QStringLiteral("Остаток: 1 257 000.50 RUR"),
            QStringLiteral("Остаток: %1 %1%1%1 %1%1%1.%1%1 RUR").arg(d)},
        {"no groups, comma", QStringLiteral("Остаток: 1257000,50 RUR"),
            QStringLiteral("Остаток: %1%1%1%1%1%1%1,%1%1 RUR").arg(d)},
        {"no-break group blanks", QStringLiteral("2\u00A0500.00\u00A0USD"),
            QStringLiteral("%1\u00A0%1%1%1.%1%1\u00A0USD").arg(d)},
        {"signed transaction amount", QStringLiteral("-150.00 EUR"),
            QStringLiteral("-%1%1%1.%1%1 EUR").arg(d)},
        {"two amounts on one line", QStringLiteral("Собрано 2 250 000 RUR из 5 000 000 RUR"),
            QStringLiteral("Собрано %1 %1%1%1 %1%1%1 RUR из %1 %1%1%1 %1%1%1 RUR").arg(d)},
        {"the percentage and the date stay", QStringLiteral("Накоплено: 25 008 RUR - 3.9% на 12.12.2025"),
            QStringLiteral("Накоплено: %1%1 %1%1%1 RUR - 3.9% на 12.12.2025").arg(d)},
        {"an account number is no amount", QStringLiteral("Доступно · счёт RUR-70123"),
            QStringLiteral("Доступно · счёт RUR-70123")},
        {"transaction number stays", QStringLiteral("12.12.2025 11:20 · транзакция №5016"),
            QStringLiteral("12.12.2025 11:20 · транзакция №5016")},
        {"roubles spelt out", QStringLiteral("500 руб."), QStringLiteral("%1%1%1 руб.").arg(d)},
        {"empty", QString(), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Discreet::maskAmounts(c.line), c.shown) << c.name;

    // maskDigits needs no currency after the number: the bare 495 000.00 loses all eight digits
    // and keeps its blank and its point.
    EXPECT_EQ(
        Discreet::maskDigits(QStringLiteral("495 000.00")), QStringLiteral("%1%1%1 %1%1%1.%1%1").arg(d));
}

} // namespace
} // namespace merko
