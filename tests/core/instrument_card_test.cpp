/*
 * Follows the instrument card from the tap that opens it to the labels its reply fills and the
 * page that explains one line. openKVIT moves to the card and posts a request; settle lets that
 * request finish, after which its reply passes through session.ajax2 and is taken apart. cardReply
 * skips the tap and the request by handing over a text directly, so most content tests use it. A
 * filled compID stands for a signed-in customer, which decides whether the available sum is read
 * as a number and offered for purchase.
 */
#include "support.h"
#include "sync/instrument_card.h"

#include <QSignalSpy>

using namespace merko;
using namespace merko::test;

// The instrument card: opening it from the lists, the background request, the reply that
// fills it, and the information page of one line.

namespace {

// A "kvit" element with every value and explanation; `extra` replaces or adds attributes.
QString kvit(const QString &available = QStringLiteral("1 234.56 RUR"), const QString &extra = {})
{
    // Both markers are filled by one call of arg, so a percent sign with a digit inside the first
    // text is not taken for the second marker. arg gives "%%" no special meaning; the replace
    // afterwards turns '12.0%%' into '12.0%'. Explanation names do not simply repeat the value's
    // name: drPayCount goes with INFpayCount, TotalBuyBack with INFtotBuyBack.
    return QStringLiteral(
        "<kvit availableSum='%1' INFavailableSum='Свободные средства' aggTypeTXT='A (прямое)' "
        "INFaggTypeTXT='i-agg' payType='Аннуитетные' INFpayType='i-pay' currTXT='RUR — Российский рубль' "
        "INFcurrTXT='Валюта выпуска' drSumMax='3 000 000 RUR' INFdrSumMax='i-max' drDuration='12 мес.' "
        "INFdrDuration='i-dur' drBuyBackDate='15.01.2027' INFBuyBackDate='i-bbd' drComm='Печи' "
        "INFdrComm='i-comm' drType='CLASSIC' INFdrType='i-type' drYield1='17' drYield2='26' "
        "INFdrYield='i-yield' ritmTxt='Ежемесячно' INFritmTxt='i-ritm' drRealYieldSR='12.0%%' "
        "drRealYieldSRV=' (по 2 выплатам)' INFrealYield='i-real' drPayCount='2' INFpayCount='i-cnt' "
        "drPaySum='90 000 RUR' INFdrPaySum='i-paid' drNextPayTime='10.01.2026' INFnextPayTime='i-next' "
        "drINinvestors='2 550 000 RUR' INFinInvestors='i-inv' drInvestSELL='90 000 RUR' "
        "INFinvestSELL='i-sell' drSaleSum='450 000 RUR' INFdrSaleSum='i-sale' drVolume='1 020 000 RUR' "
        "INFdrVolume='i-vol' drBuyBackSum='0 RUR' INFBuyBackSum='i-bbs' compName='ООО «Северный хлеб»' "
        "bizplan='https://merko.example/p.pdf' status='Аккредитовано' INFstatus='i-st' "
        "insurSum='25 000 000 RUR' INFinsurSum='i-ins' risk='Низкий' INFrisk='' tradeKusSum='31 000 000 RUR' "
        "INFtradeKusSum='i-tks' TotalTrade='96 000 000 RUR' INFtotalTrade='i-tt' TotalBuyBack='4 500 000 "
        "RUR' "
        "INFtotBuyBack='i-tbb' capitalisation='180 000 000 RUR' INFcapitalisat='i-cap' AggSumPers='32%%' "
        "INFAggSumPers='i-ff' drStatus='В обращении' INFdrStatus='i-status' %2/>")
        .arg(available, extra)
        .replace(QStringLiteral("%%"), QStringLiteral("%"));
}

// The full request for instrument 51, in order. The cookie line matches the "K" that SetUp writes.
const QStringList request51 {QStringLiteral("mob=4"), QStringLiteral("cookie=K"), QStringLiteral("comm=21"),
    QStringLiteral("order=1"), QStringLiteral("kvit_id=51")};

} // namespace

class InstrumentCardTest : public FormTest
{
public:
    // The default locale has a decimal point, so amounts here read "1234.56". A derived fixture
    // passes another locale to get the comma.
    explicit InstrumentCardTest(QLocale locale = QLocale(QLocale::English, QLocale::UnitedStates))
        : FormTest(locale)
    { }

protected:
    void SetUp() override
    {
        // The base SetUp has to come first, since the form is used right after it. The cookie is
        // written last, so FormCreate cannot replace it.
        FormTest::SetUp();
        f().FormCreate();
        f().cookie->setText(QStringLiteral("K"));
    }
    // The card's reply as the background request hands it over.
    void cardReply(const QString &text) { handOver(2, text); }
    bool buyBlockShown() const
    {
        // Reads the six rows one by one instead of trusting the first, so a row forgotten by the
        // code that shows or hides the block is reported.
        const QList<Control *> rows {form->ListBoxGroupHeader4, form->ListBoxItem24, form->ListBoxItem25,
            form->ListBoxItem22, form->ListBoxItem81, form->ListBoxItem26};
        const int shown
            = int(std::count_if(rows.begin(), rows.end(), [](Control *c) { return c->isVisible(); }));
        EXPECT_TRUE(shown == 0 || shown == 6) << "the buy block's rows go together";
        return shown == 6;
    }
};

// Four ways in lead to the same card and the same request; they differ in whether the rows for
// buying are shown.
TEST_F(InstrumentCardTest, EachWayInOpensTheCardWithItsBuyBlockAsTabled)
{
    // Puts one row into the rating list and one into the bookmarks, both for instrument 51. The
    // bookmark's company is '0101' with a leading zero, yet the profile link has to end in id=101
    // for it as well.
    handOver(1,
        QStringLiteral(
            "<r><rating aggType='1' drCompID='101' drStatus='2' drType='0'>51</rating>"
            "<mark aggType='1' drCompID='0101' drStatus='2' drType='0' mark_id='9'>51</mark></r>"));
    struct Case
    {
        const char *what;
        std::function<void(TForm1 &)> tap;
        bool buyBlock;
    };
    const Case cases[] = {
        {"rating row", [](TForm1 &w) { w.ratingLBItemClick(0); }, false},
        {"status picture", [](TForm1 &w) { w.infoKVITopen(51, QStringLiteral("101")); }, false},
        {"buy picture", [](TForm1 &w) { w.buyKVITClick(51, QStringLiteral("101")); }, true},
        {"bookmark row", [](TForm1 &w) { w.markLBItemClick(0); }, true},
    };
    // Each way is tried with the block hidden and with it shown before, so a way that leaves the
    // block as it found it fails in one of the two rounds.
    for (const bool shownBefore : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << (shownBefore ? ", block shown before" : ""));
            InstrumentCard::setBuyBlockVisible(f(), shownBefore);
            // Zeroed, so that the 51 read below was written by this tap and not by the one before.
            f().TitleKVIT_NUM->setTag(0);
            const qsizetype before = transport->posted().size();
            c.tap(f());
            settle(); // the request fails: nothing is waiting, the next tap may ask again
            EXPECT_EQ(buyBlockShown(), c.buyBlock);
            // Exactly one request for each tap, counted from the number before, as the transport
            // keeps them all.
            EXPECT_EQ(transport->posted().size(), before + 1);
            EXPECT_EQ(transport->lastPosted(), request51);
            EXPECT_EQ(f().TitleKVIT_NUM->text(), QStringLiteral("KVIT №51"));
            EXPECT_EQ(f().TitleKVIT_NUM->tag(), 51);
            EXPECT_EQ(f().LabelOnOpenFullProfileBT->text(), QStringLiteral("https://merko.example?id=101"));
        }
    }
    // Taps beside any row open nothing.
    const qsizetype before = transport->posted().size();
    // Each list has a single row, so index 1 lies just past the end and -1 just before the start.
    f().ratingLBItemClick(1);
    f().markLBItemClick(-1);
    settle();
    EXPECT_EQ(transport->posted().size(), before);
}

// Three taps in a row: from the rating list, from another section, and while a reply still waits.
// The expected count of cardOpened grows 1, 2 and stays 2.
TEST_F(InstrumentCardTest, OpeningMovesToTheCardAndShowsARequestIsOut)
{
    QSignalSpy toTop(&f(), &TForm1::cardOpened);
    // From the rating list: the card slides in.
    f().openKVIT(51, 101);
    EXPECT_EQ(toTop.count(), 1);
    EXPECT_TRUE(f().mainTab->isActive(f().TabItem1));
    EXPECT_TRUE(f().TabControl2->isActive(f().TabItem6));
    EXPECT_TRUE(f().TabControl2->lastMoveSlides());
    // The running indicator and the red colour are set by the tap itself, before settle lets the
    // request come back.
    EXPECT_TRUE(f().AniIndicator2->isVisible());
    EXPECT_EQ(f().online->color(), QColor(0xFF, 0x00, 0x00));
    settle();
    // No reply is scripted, so the request fails. The indicators change back when a reply is
    // handled, not when a request ends.
    EXPECT_TRUE(f().AniIndicator2->isVisible()) << "a failed request leaves the indicators";
    EXPECT_EQ(f().online->color(), QColor(0xFF, 0x00, 0x00));

    // From elsewhere (the portfolio, the rating section left on its information page):
    // straight to the card, no slide.
    f().TabControl2->setPage(f().TabItem9);
    f().mainTab->setPage(f().TabItem2);
    f().openKVIT(52, 102);
    EXPECT_EQ(toTop.count(), 2);
    EXPECT_TRUE(f().mainTab->isActive(f().TabItem1));
    EXPECT_TRUE(f().TabControl2->isActive(f().TabItem6));
    EXPECT_FALSE(f().TabControl2->lastMoveSlides());
    settle();

    // An instrument reply still waiting: the tap does nothing.
    f().session.ajax2 = QByteArrayLiteral("<r/>");
    // A filled ajax2 stops the tap before it changes anything: no request, the number stays at 52
    // and cardOpened is not emitted. Otherwise the waiting reply could land on a card opened for
    // another instrument.
    const qsizetype before = transport->posted().size();
    f().openKVIT(60, 103);
    settle();
    EXPECT_EQ(transport->posted().size(), before);
    EXPECT_EQ(f().TitleKVIT_NUM->tag(), 52);
    EXPECT_EQ(toTop.count(), 2);
}

// The whole path in one go, with a scripted reply to a real tap; the other content tests hand the
// reply over directly.
TEST_F(InstrumentCardTest, ReplyFromTheRequestFillsTheCard)
{
    f().custID->setText(QStringLiteral("1234"));
    // Without a compID the amount to buy would not be filled in, and the last check would fail.
    f().compID->setText(QStringLiteral("70123"));
    transport->answer(reply(kvit()));
    f().openKVIT(51, 101);
    settle();
    // The slot is emptied once the reply is used, which also lets the next tap through.
    EXPECT_TRUE(f().session.ajax2.isEmpty());
    EXPECT_FALSE(f().AniIndicator2->isVisible());
    EXPECT_EQ(f().online->color(), QColor(0x60, 0xF0, 0x60));
    EXPECT_EQ(f().Label17->text(), QStringLiteral("17% - 26%"));
    EXPECT_EQ(f().compName->text(), QStringLiteral("ООО «Северный хлеб»"));
    // "1 234.56 RUR" loses its space and currency. It is below the 450 000 for sale, so the
    // balance is what is offered.
    EXPECT_EQ(f().buySum->text(), QStringLiteral("1234.56"));
}

// Each label takes its value as text and the explanation as tagString, which kvitInfoLBItemClick
// later shows.
TEST_F(InstrumentCardTest, EveryValueAndExplanationLandsOnItsLabel)
{
    cardReply(reply(kvit()));
    struct Case
    {
        Control *label;
        const char *value, *explanation;
    };
    // Some values are equal, as "90 000 RUR" on Label22 and Label23, so there the explanations
    // "i-sell" and "i-paid" tell a swap. Label17 and Label24 are each joined from two attributes.
    // compName and bizPlanPath have no explanation in the reply, and the one for Label30 is empty.
    const Case cases[] = {
        {f().readySum, "1 234.56 RUR", "Свободные средства"},
        {f().drComm, "Печи", "i-comm"},
        {f().drTypeTxt, "CLASSIC", "i-type"},
        {f().Label13, "A (прямое)", "i-agg"},
        {f().Label14, "RUR — Российский рубль", "Валюта выпуска"},
        {f().Label17, "17% - 26%", "i-yield"},
        {f().Label18, "Ежемесячно", "i-ritm"},
        {f().Label38, "Аннуитетные", "i-pay"},
        {f().Label15, "3 000 000 RUR", "i-max"},
        {f().Label16, "12 мес.", "i-dur"},
        {f().Label19, "15.01.2027", "i-bbd"},
        {f().Label44, "В обращении", "i-status"},
        {f().Label20, "450 000 RUR", "i-sale"},
        {f().Label21, "2 550 000 RUR", "i-inv"},
        {f().Label22, "90 000 RUR", "i-sell"},
        {f().Label42, "0 RUR", "i-bbs"},
        {f().Label23, "90 000 RUR", "i-paid"},
        {f().Label33, "2", "i-cnt"},
        {f().Label24, "12.0% (по 2 выплатам)", "i-real"},
        {f().Label25, "10.01.2026", "i-next"},
        {f().Label40, "1 020 000 RUR", "i-vol"},
        {f().compName, "ООО «Северный хлеб»", ""},
        {f().Label26, "Аккредитовано", "i-st"},
        {f().Label27, "96 000 000 RUR", "i-tt"},
        {f().Label28, "31 000 000 RUR", "i-tks"},
        {f().Label43, "4 500 000 RUR", "i-tbb"},
        {f().Label29, "25 000 000 RUR", "i-ins"},
        {f().Label30, "Низкий", ""},
        {f().Label31, "32%", "i-ff"},
        {f().Label32, "180 000 000 RUR", "i-cap"},
        {f().bizPlanPath, "https://merko.example/p.pdf", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label->objectName().toStdString());
        EXPECT_EQ(c.label->text(), QString::fromUtf8(c.value));
        EXPECT_EQ(c.label->tagString(), QString::fromUtf8(c.explanation));
    }
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// The percent signs and the dash belong to the card, so they stay when a yield is missing: "17% -
// %", or "% - %" with neither. The real yield is joined with nothing in between, for its second
// part brings its own leading space.
TEST_F(InstrumentCardTest, JoinsAndMissingAttributes)
{
    struct Case
    {
        const char *attributes; // the whole "kvit" element's attributes
        const char *yield, *realYield, *currency;
    };
    const Case cases[] = {
        {"drYield1='17' drYield2='26' drRealYieldSR='12.0%' drRealYieldSRV=' (по 2)' currTXT='RUR'",
            "17% - 26%", "12.0% (по 2)", "RUR"},
        {"drYield1='17' drRealYieldSR='—'", "17% - %", "—", ""},
        {"", "% - %", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.attributes);
        cardReply(reply(QStringLiteral("<kvit %1/>").arg(QString::fromUtf8(c.attributes))));
        // The rows run from full to empty on the same form, so an old "26" or "RUR" left standing
        // would be noticed.
        EXPECT_EQ(f().Label17->text(), QString::fromUtf8(c.yield));
        EXPECT_EQ(f().Label24->text(), QString::fromUtf8(c.realYield));
        EXPECT_EQ(f().Label14->text(), QString::fromUtf8(c.currency)) << "a missing value is an empty text";
        EXPECT_TRUE(f().Label14->tagString().isEmpty());
    }
}

TEST_F(InstrumentCardTest, AvailableSumForASignedInCustomerOnly)
{
    struct Case
    {
        bool signedIn;
        const char *available;
        const char *buySum; // "" : left as it was
        float tag; // 0 : left as it was
        qint64 cents; // the exact amount kept beside the float tag; -1 : left as it was
    };
    // The float tag is the amount plus 0.001, the cents are the exact amount: 1234.56 gives
    // 1234.561 and 123456. At 20000000.37 a float can hold only even whole numbers, so just the
    // cents, 2000000037, still carry the fraction.
    const Case cases[] = {
        {true, "1 234.56 RUR", "1234.56", 1234.561f, 123456},
        {true, "1 234,56 RUR", "1234.56", 1234.561f, 123456}, // either decimal separator
        {true, "1 182 000.50 RUR", "1182000.50", 1182000.501f, 118200050},
        {true, "20 000 000.37 RUR", "20000000.37", 20000000.371f, 2000000037},
        {true, "0.00 USD", "0.00", 0.001f, 0},
        {false, "1 234.56 RUR", "", 0, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.available);
        // An empty compID stands for a customer who is not signed in; the sum is then shown but
        // not kept for buying.
        f().compID->setText(c.signedIn ? QStringLiteral("70123") : QString());
        f().buySum->setText(QStringLiteral("typed"));
        // Values that no row with a customer expects, so "left as it was" can be told from
        // "written again".
        f().readySum->setTagFloat(-1);
        f().readySum->setTagCents(Cents(-1));
        // More for sale than any balance here: the balance is what is offered.
        cardReply(reply(kvit(QString::fromUtf8(c.available))
                            .replace(QStringLiteral("drSaleSum='450 000 RUR'"),
                                QStringLiteral("drSaleSum='900 000 000 RUR'"))));
        EXPECT_EQ(f().readySum->text(), QString::fromUtf8(c.available)) << "shown as it came";
        EXPECT_EQ(f().buySum->text(), *c.buySum ? QString::fromUtf8(c.buySum) : QStringLiteral("typed"));
        EXPECT_EQ(f().readySum->tagFloat(), c.signedIn ? c.tag : -1.0f);
        EXPECT_EQ(f().readySum->tagCents(), Cents(c.cents));
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
    // Single precision, as the purchase check compares it.
    f().compID->setText(QStringLiteral("70123"));
    cardReply(reply(kvit(QStringLiteral("1 234.56 RUR"))));
    // At this size floats lie 1/8192 apart: 0.561 times 8192 is about 4595.7, rounded to 4596,
    // which gives .56103515625.
    EXPECT_EQ(double(f().readySum->tagFloat()), 1234.56103515625);
}

// The amount offered for a purchase is the balance, or what the instrument still has for sale
// when that is less; the purchase check still holds the typed amount against the balance.
TEST_F(InstrumentCardTest, BuyAmountOfferedIsNoMoreThanTheBalanceNorWhatIsForSale)
{
    struct Case
    {
        const char *available;
        const char *forSale; // "Доступно к продаже"
        const char *offered;
    };
    // The smaller amount wins and keeps its own spelling, so "450 000" becomes "450000" without
    // decimals. A zero for sale is a real number and is offered as "0". An empty, wordy or
    // negative amount does not count as told, and the balance is offered instead.
    const Case cases[] = {
        {"1 234.56 RUR", "450 000 RUR", "1234.56"},
        {"1 182 000.50 RUR", "450 000 RUR", "450000"},
        {"1 182 000.50 RUR", "1 182 000.50 RUR", "1182000.50"},
        {"1 182 000,50 RUR", "1 000,25 RUR", "1000.25"},
        {"1 234.56 RUR", "0 RUR", "0"},
        {"1 234.56 RUR", "", "1234.56"}, // not told: the balance
        {"1 234.56 RUR", "распродано", "1234.56"},
        {"1 234.56 RUR", "-5 RUR", "1234.56"},
    };
    // Needed for all rows, as the offered amount is written just for a signed-in customer.
    f().compID->setText(QStringLiteral("70123"));
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.available << " / " << c.forSale);
        cardReply(reply(kvit(QString::fromUtf8(c.available))
                            .replace(QStringLiteral("drSaleSum='450 000 RUR'"),
                                QStringLiteral("drSaleSum='%1'").arg(QString::fromUtf8(c.forSale)))));
        EXPECT_EQ(f().buySum->text(), QString::fromUtf8(c.offered));
        EXPECT_EQ(f().Label20->text(), QString::fromUtf8(c.forSale)) << "shown as it came";
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
}

TEST_F(InstrumentCardTest, AvailableSumThatIsNoNumberIsReportedAndStopsTheCard)
{
    f().compID->setText(QStringLiteral("70123"));
    // "nan" and "inf" are texts that Qt's conversion accepts as numbers, and "1e999" is beyond the
    // range of a double, so a successful parse alone would not be enough; the value has to be
    // finite too.
    for (const char *available : {"много RUR", "nan RUR", "inf RUR", "-inf RUR", "1e999 RUR"}) {
        SCOPED_TRACE(available);
        dialogs.messages.clear();
        // Markers for the rest of the card and for the balance of a card shown earlier; the checks
        // below tell which of them may change.
        f().Label17->setText(QStringLiteral("-"));
        f().readySum->setTagFloat(1000.001f);
        f().readySum->setTagCents(Cents(100000)); // the card shown before
        f().session.ajax3 = QByteArrayLiteral("<r/>"); // a customer reply waiting behind
        // The error element behind the card would bring a second message, so a count of one shows
        // that reading stopped at the bad sum.
        cardReply(reply(kvit(QString::fromUtf8(available)) + QStringLiteral("<error>после</error>")));
        // ASSERT rather than EXPECT, because the next line reads the first message.
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages[0].contains(QString::fromUtf8(available)))
            << dialogs.messages[0].toStdString();
        EXPECT_EQ(f().readySum->text(), QString::fromUtf8(available));
        EXPECT_EQ(f().Label17->text(), QStringLiteral("-")) << "the rest of the card is not filled";
        EXPECT_EQ(f().readySum->tagFloat(), 1000.001f) << "the float tag is left as it was";
        EXPECT_EQ(f().readySum->tagCents(), Cents(0)) << "nothing to buy against, not the card before";
        // The bad reply is dropped, so the next run does not stumble over it again, while the
        // enabled timer makes sure there is a next run for the customer reply behind it.
        EXPECT_TRUE(f().session.ajax2.isEmpty());
        EXPECT_FALSE(f().session.ajax3.isEmpty()) << "the later slots wait for the next run";
        EXPECT_TRUE(f().Timer1->isEnabled());
    }
}

// A reply that cannot be used frees the slot and hides the indicator just as a good one does, and
// leaves the labels alone.
TEST_F(InstrumentCardTest, BrokenAndEmptyRepliesAndTheDebugMemo)
{
    struct Case
    {
        const char *reply;
        bool debugShown;
        QStringList memo; // lines appended after the reply itself (shown only with the debug page)
    };
    // With the debug page visible the memo gets the reply itself and then a line on what was
    // wrong: one for text that does not parse, another for a root with no children. A lone "x"
    // gets no second line.
    const Case cases[] = {
        {"<r><kvit", true, {QStringLiteral("KVIT info parse Error!")}},
        {"<r><kvit", false, {}},
        {"x", true, {}}, // a single character: no parse line
        {"<r/>", true, {QStringLiteral("Error! Server return empty data (get KVIT info)")}},
        {"<r/>", false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.reply << (c.debugShown ? " debug" : ""));
        f().debugTab->setVisible(c.debugShown);
        f().Memo1->setText(QString());
        // Shown first, so that finding it hidden afterwards is the work of the reply.
        f().AniIndicator2->show();
        cardReply(QString::fromUtf8(c.reply));
        QStringList want;
        if (c.debugShown)
            want << QString::fromUtf8(c.reply) << c.memo;
        const QString memo = f().Memo1->text();
        // Splitting an empty text gives a list with one empty entry, not an empty list, so that
        // case is handled apart.
        EXPECT_EQ(memo.isEmpty() ? QStringList() : memo.split(u'\n'), want);
        EXPECT_TRUE(f().session.ajax2.isEmpty());
        EXPECT_FALSE(f().AniIndicator2->isVisible());
        EXPECT_EQ(f().Label17->text(), QStringLiteral("-"));
        EXPECT_TRUE(dialogs.messages.isEmpty()) << "nothing is shown to the user";
    }
}

// A reply with just an error has no "kvit" element, so nothing overwrites the labels. An element
// without attributes is different: it empties them, as the test of missing attributes shows.
TEST_F(InstrumentCardTest, ErrorElementIsShownAndKeepsThePreviousValues)
{
    cardReply(reply(kvit()));
    cardReply(reply(QStringLiteral("<error>KVIT №99 не найден.</error>")));
    EXPECT_EQ(dialogs.messages, QStringList {QStringLiteral("KVIT №99 не найден.")});
    EXPECT_EQ(f().Label17->text(), QStringLiteral("17% - 26%"));
}

// Needs a filled card first, since the explanations shown are the ones the reply left in
// tagString.
TEST_F(InstrumentCardTest, TappingALineShowsItsExplanation)
{
    cardReply(reply(kvit()));
    struct Case
    {
        const char *item;
        const char *title; // "" : the card stays
        const char *memo; // nullptr : Memo2 untouched
    };
    // The page opens for an item that has a caption, a value and a non-empty explanation. A
    // missing part leaves Memo2 as it was, whereas an empty explanation does clear it, though the
    // card stays in front.
    const Case cases[] = {
        {"ListBoxItem3", "ВАЛЮТА", "Валюта выпуска"},
        {"ListBoxItem65", "НАЗНАЧЕНИЕ ВЫПУСКА", "i-comm"},
        {"ListBoxItem20", "FREE-FLOAT", "i-ff"},
        {"ListBoxItem24", "ДОСТУПНО СРЕДСТВ", "Свободные средства"},
        {"ListBoxItem19", "", ""}, // empty explanation: Memo2 emptied, the card stays
        {"ListBoxGroupHeader2", "", nullptr}, // a caption but no value
        {"ListBoxItem74", "", nullptr}, // a value but no caption
        {"ListBoxItem22", "", nullptr},
        {"noSuchItem", "", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        // The row before may have moved to the explanation page, so each row starts again on the
        // card.
        f().TabControl2->setPage(f().TabItem6);
        // Marker texts in the title and the memo, so an item that must do nothing can be seen to
        // have done nothing.
        f().Label35->setText(QStringLiteral("ИНФОРМАЦИЯ"));
        f().Memo2->setText(QStringLiteral("before"));
        f().kvitInfoLBItemClick(QString::fromUtf8(c.item));
        EXPECT_EQ(f().Memo2->text(), c.memo ? QString::fromUtf8(c.memo) : QStringLiteral("before"));
        if (*c.title) {
            EXPECT_EQ(f().Label35->text(), QString::fromUtf8(c.title));
            EXPECT_TRUE(f().TabControl2->isActive(f().TabItem9));
            EXPECT_TRUE(f().TabControl2->lastMoveSlides());
        } else {
            EXPECT_EQ(f().Label35->text(), QStringLiteral("ИНФОРМАЦИЯ"));
            EXPECT_TRUE(f().TabControl2->isActive(f().TabItem6));
        }
    }
}

// Where the decimal separator is the comma, the purchase amount is written with a comma.
class CardInACommaLocaleTest : public InstrumentCardTest
{
public:
    // Hands a locale with a decimal comma down to the form; everything else in the fixture stays
    // the same.
    CardInACommaLocaleTest() : InstrumentCardTest(QLocale(QLocale::Russian, QLocale::Russia)) { }
};

TEST_F(CardInACommaLocaleTest, AvailableSumWithEitherSeparator)
{
    f().compID->setText(QStringLiteral("70123"));
    // Whichever separator the service used, the offered amount follows the user's locale and reads
    // "1234,56", while the number kept beside the label is the same 1234.561 as with a decimal
    // point.
    for (const char *available : {"1 234.56 RUR", "1 234,56 RUR"}) {
        SCOPED_TRACE(available);
        cardReply(reply(kvit(QString::fromUtf8(available))));
        EXPECT_EQ(f().buySum->text(), QStringLiteral("1234,56"));
        EXPECT_EQ(f().readySum->tagFloat(), 1234.561f);
    }
}
