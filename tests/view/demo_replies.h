/*
 * Builds service replies as XML text from small row helpers and gives view tests a window already
 * filled with them. demoReply() joins the rows into one r element, cardReply() is a separate reply
 * for a single instrument, and DemoView hands over the first in its set-up once the sign-in fields
 * are filled. The helpers paste texts into single-quoted attributes without escaping, so an
 * apostrophe, a less-than sign or an ampersand in a value would break the reply. Tests on DemoView
 * call showPage() to bring a page forward before they look at its items.
 */
#pragma once

// Replies as the demo service writes them, with rows enough to fill each list past the bottom
// of the window: the rating, the portfolio, the accounts, the history and approvals, the feed,
// and an instrument card whose values run long.

#include "view_fixture.h"

#include <QString>

#include <array>

namespace merko::test {

inline QString rating(int number, int status, int type, const char *str1, const char *str2)
{
    // Chained arg() calls fill the lowest marker left, so their order decides which value lands
    // where. The number also picks aggType: 51 % 3 is 0 and gives 1, 52 gives 10, 53 gives 20; a
    // negative number would index outside the array.
    return QStringLiteral(
        "<rating aggType='%1' drCompID='%2' drStatus='%3' drType='%4' str1='%5' str2='%6' "
        "str3='Срок 12 мес. · выплаты ежемесячно' str4='Доступно к покупке: 450 000 RUR'>%7</rating>")
        .arg(std::array {1, 10, 20}[number % 3])
        .arg(100 + number)
        .arg(status)
        .arg(type)
        .arg(QString::fromUtf8(str1), QString::fromUtf8(str2))
        .arg(number);
}

// Mind the order: state goes to kusStatus and status to drStatus, so the chain passes status
// first. holding(301, 1, 2) gives kusSum 301.00, dr_id 351, drStatus 2 and kusStatus 1.
inline QString holding(int number, int state, int status)
{
    // QString::arg() has no escape for a doubled percent sign, so both characters survive it and
    // the closing replace() turns 12%% into 12%.
    return QStringLiteral(
        "<portfel kusSum='%1.00' dr_id='%2' drCompID='101' aggType='10' drStatus='%3' drType='1' "
        "kusStatus='%4' str1='50 000.00 RUR' str2='ООО «Северный хлеб» · 12%% - 17%%' "
        "str3='Доля №%1 от 12.05.2025' str4='Накоплено: 4 500.00 RUR' "
        "str5='Выставлено на продажу: 20 000.00 RUR'>%1</portfel>")
        .arg(number)
        .arg(50 + number)
        .arg(status)
        .arg(state)
        .replace(QStringLiteral("%%"), QStringLiteral("%"));
}

inline QString account(int currency, const char *abbreviation, const char *ready)
{
    return QStringLiteral(
        "<acc accCurr='%1' accCurrTxt='%2' accReady='%3' str1='%3 %2' str2='Доступно · счёт %2-1001' "
        "str3='Остаток: %3 %2' str4='Ожидается: 0.00 %2' str5='Резерв: 0.00 %2'>%2</acc>")
        .arg(currency)
        .arg(QLatin1String(abbreviation), QLatin1String(ready));
}

inline QString transaction(const char *name, int id, const char *str1, const char *str2, const char *str4)
{
    // The name is the element's tag, so one helper serves both trans and admTrans. The id decides
    // confirm: 5000 gives 0, a pending row, and 5001 gives 1, a confirmed one.
    return QStringLiteral("<%1 sum='100.00' curr='3' confirm='%2' str1='%3' str2='%4' "
                          "str3='со счёта 40817810938160012345' str4='%5'>%6</%1>")
        .arg(QLatin1String(name))
        .arg(id % 2)
        .arg(QString::fromUtf8(str1), QString::fromUtf8(str2), QString::fromUtf8(str4))
        .arg(id);
}

inline QString forum(int id, const char *str2, const char *text)
{
    // The id is also the last digit of the day, 1 giving 11.12.2025 and 8 giving 18.12.2025, so it
    // has to stay a single digit.
    return QStringLiteral(
        "<forum for_id='%1' forCode='%2' str1='1%1.12.2025 09:00 · сообщение №%1' str2='%3' "
        "str3='Выплата дохода'>%4</forum>")
        .arg(id)
        .arg(id == 1 ? 2 : 1)
        .arg(QString::fromUtf8(str2), QString::fromUtf8(text));
}

// Rows enough to fill each list past the bottom of the window.
inline QString demoReply()
{
    QString reply = QStringLiteral("<r>");
    const char *purposes[] = {"17% - 26% годовых", "12% - 17% годовых", "9% - 11% годовых"};
    const char *issuers[]
        = {"ООО «Северный хлеб» · TARGET", "ООО «Медицинский центр» · MULTI", "АО «Печи» · CLASSIC"};
    // As 51 is divisible by three, number % 3 inside rating() equals i % 3, and aggType, type,
    // purpose and issuer change together: i = 4 makes instrument 55 with aggType 10, type 1 and
    // the MULTI issuer.
    for (int i = 0; i < 9; ++i)
        reply += rating(51 + i, 1 + i % 5, i % 3, purposes[i % 3], issuers[i % 3]);
    // The two remainders run at different paces, so the eight rows carry eight different pairs of
    // state and status.
    for (int i = 0; i < 8; ++i)
        reply += holding(301 + i, 1 + i % 3, 1 + i % 5);
    reply
        += account(3, "RUR", "1 182 000.50") + account(1, "USD", "2 500.00") + account(2, "EUR", "1 200.00");
    for (int i = 0; i < 9; ++i) {
        reply += transaction(
            "trans", 5000 + i, "+50 000.00 RUR", "Пополнение: Банковский перевод", "12.12.2025 09:10");
        reply += transaction("admTrans", 6000 + i, "+50 000.00 RUR", "Пополнение: Банковский перевод",
            "Инвестор: Иванов Сергей Петрович (ID 1234, investor@merko.example) · 12.12.2025 09:10");
    }
    for (int i = 1; i <= 8; ++i)
        reply += forum(i, "ООО «Северный хлеб» (KVIT №51)", "Выплачен доход за ноябрь по KVIT №51.");
    // The root element is closed in this literal, so further rows have to join the reply before
    // this point.
    return reply + portfolioTotals()
        + QStringLiteral(
            "<readyTotSum>1 555 000 RUR</readyTotSum><balanceTotSum>Остаток: 1 631 000 RUR</balanceTotSum>"
            "<waitRechTotSum>Ожидается: 9 300 RUR</waitRechTotSum><blockTotSum>Резерв: 76 000 "
            "RUR</blockTotSum>"
            "<currPars bid='91.20' ask='93.40'>USD/RUR</currPars>"
            "<currPars bid='1.08' ask='1.10'>EUR/USD</currPars></r>");
}

// A card whose values run longer than half the window's width.
inline QString cardReply()
{
    return QStringLiteral(
        "<r><kvit availableSum='1 182 000.50 RUR' aggTypeTXT='А — прямое финансирование проекта предприятия' "
        "payType='Аннуитетные платежи с ежемесячным начислением' currTXT='RUR — Российский рубль' "
        "drSumMax='3 000 000 RUR' drDuration='12 мес.' drBuyBackDate='15.01.2027' "
        "drComm='Закупка второй печи и расширение пекарни на Северной улице, чтобы выпекать вдвое больше "
        "хлеба' "
        "drType='TARGET — целевое финансирование' drYield1='17' drYield2='26' ritmTxt='Ежемесячно' "
        "drRealYieldSR='12.0%' drRealYieldSRV=' (по 2 выплатам)' drPayCount='2' drPaySum='90 000 RUR' "
        "drNextPayTime='10.01.2026' drINinvestors='2 550 000 RUR' drInvestSELL='90 000 RUR' drSaleSum='450 "
        "000 RUR' "
        "drVolume='1 020 000 RUR' drBuyBackSum='0 RUR' compName='Общество с ограниченной ответственностью "
        "«Северный хлеб и выпечка»' bizplan='https://merko.example/docs/prospectus-51.pdf' "
        "status='Аккредитовано, проверка документов пройдена' insurSum='25 000 000 RUR' risk='Низкий' "
        "tradeKusSum='31 000 000 RUR' TotalTrade='96 000 000 RUR' TotalBuyBack='4 500 000 RUR' "
        "capitalisation='180 000 000 RUR' AggSumPers='32%' drStatus='В обращении до 15.01.2027'/></r>");
}

// The window filled with the demo reply, as an investor signed in sees it.
class DemoView : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        // A fatal failure in the base set-up returns from that function alone; without this check
        // the lines below would go on with a window that may not be there.
        if (HasFatalFailure())
            return;
        form->cookie->setText(QStringLiteral("K"));
        form->custID->setText(QStringLiteral("1234"));
        form->compID->setText(QStringLiteral("1234"));
        handOver(1, demoReply());
        // These counts mirror the loops in demoReply() and change with them. A mismatch here keeps
        // the test body from running on a half-filled window.
        ASSERT_EQ(form->ratingLB->count(), 9);
        ASSERT_EQ(form->accLB->count(), 3);
        ASSERT_EQ(form->forumLB->count(), 8);
    }

    // The section and the tab control have to belong together, such as section 3 with TabControl4.
    // The page is set after the section click, so it wins over whatever page that click leaves
    // open.
    void showPage(int section, TabControl *tabs, Page *page)
    {
        form->winTab->hide();
        form->mainTab->show();
        form->mainTabClick(section);
        tabs->setPage(page);
        settleView();
    }
};

} // namespace merko::test
