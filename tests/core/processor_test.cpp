/*
 * Follows a refresh reply through the processor, from the raw text to the controls and the
 * session. Closing tags found in the text first empty the lists and pickers they name; then the
 * elements are walked in document order, filling rows, storing checksums, collecting errors and
 * watching for the marker of a lost session. Tests put a reply into its slot with handOver and
 * then look at the window and at whether the slot was freed. The later tests cover a walk that
 * stops halfway, where the checksums of unfinished sections must be dropped so that the next poll
 * asks for them again.
 */
#include "elements.h"
#include "net/poll_timer.h"
#include "support.h"
#include "sync/reply_processor.h"
#include "sync/sections.h"

#include <functional>
#include <vector>

using namespace merko;
using namespace merko::test;

namespace {

// Fills every list and picker with one row so that the clearing rule can be seen.
void fillAll(TForm1 &f)
{
    // What the rows hold does not matter here; the tests look only at whether a count fell to
    // zero.
    f.accLB->setRows({AccountRow()});
    for (RowList<TransactionRow> *l : {f.transLB, f.admTransLB})
        l->setRows({TransactionRow()});
    f.forumLB->setRows({FeedRow()});
    for (RowList<InstrumentRow> *l : {f.ratingLB, f.markLB, f.portfelLB})
        l->setRows({InstrumentRow()});
    for (ComboBox *c :
        {f.currCombo, f.pmtTypeCombo, f.allBankAcc, f.allPurses, f.cardsSel, f.citizenshipCB}) {
        c->addItem({.text = QStringLiteral("item"), .tag = 1});
        // An item is selected so that clearing has something to undo: emptied expects the index to
        // be back at -1.
        c->setItemIndex(0);
    }
    // The customer id counts as one more thing to clear, since a new customer checksum empties it.
    f.custID->setText(QStringLiteral("42"));
}

// Returns the names of whatever is empty now, lists first, then pickers, then custID. That is an
// order of its own, so a caller has to sort both sides before comparing.
QStringList emptied(TForm1 &f)
{
    QStringList names;
    for (ListBox *l : std::initializer_list<ListBox *> {
             f.ratingLB, f.portfelLB, f.accLB, f.transLB, f.admTransLB, f.markLB, f.forumLB})
        if (l->count() == 0)
            names << l->objectName();
    for (ComboBox *c : {f.currCombo, f.pmtTypeCombo, f.allBankAcc, f.allPurses, f.cardsSel, f.citizenshipCB})
        if (c->count() == 0) {
            names << c->objectName();
            EXPECT_EQ(c->itemIndex(), -1);
        }
    if (f.custID->text().isEmpty())
        names << QStringLiteral("custID");
    return names;
}

} // namespace

// Works on a created window without changing its timer or signing anyone in; a test that needs a
// cookie or a customer id sets it itself.
class ProcessorTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        f().FormCreate();
    }
    void refresh(const QString &reply) { handOver(1, reply); }
};

TEST_F(ProcessorTest, ClearingRuleEmptiesWhatTheClosingTagsName)
{
    // The rule looks at the text and not at the parsed document. A closing tag counts inside a
    // comment or a CDATA section too, and case matters, so </Rating> clears nothing. Most
    // checksums clear nothing either, but admTransCheckSum empties admTransLB and custCheckSum
    // empties custID.
    struct Case
    {
        const char *reply;
        QStringList emptied;
    } cases[] = {
        {"<r><drCheckSum>1</drCheckSum></r>", {}},
        {"<r><!--</rating>--></r>", {QStringLiteral("ratingLB")}},
        {"<r><markCheckSum>m</markCheckSum></r>", {}},
        {"<r><admTransCheckSum>a</admTransCheckSum></r>", {QStringLiteral("admTransLB")}},
        {"<r><admTrans>1</admTrans></r>", {QStringLiteral("admTransLB")}},
        {"<r><portfel>1</portfel><!--</acc>--><trans>1</trans></r>",
            {QStringLiteral("portfelLB"), QStringLiteral("accLB"), QStringLiteral("transLB")}},
        {"<r><!--</mark>--><forum>1</forum></r>", {QStringLiteral("markLB"), QStringLiteral("forumLB")}},
        {"<r><allCurr>1</allCurr><pmtType>1</pmtType><bankAcc>1</bankAcc><purses>1</purses><cards>1</"
         "cards><country>1</country></r>",
            {QStringLiteral("currCombo"), QStringLiteral("pmtTypeCombo"), QStringLiteral("allBankAcc"),
                QStringLiteral("allPurses"), QStringLiteral("cardsSel"), QStringLiteral("citizenshipCB")}},
        {"<r><forum><![CDATA[see </rating> here]]></forum></r>",
            {QStringLiteral("ratingLB"), QStringLiteral("forumLB")}},
        {"<r><custCheckSum>c</custCheckSum></r>", {QStringLiteral("custID")}},
        {"<r><Rating>1</Rating></r>", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply);
        // Filled again for each case, because what the previous one emptied would otherwise be
        // reported here as well.
        fillAll(f());
        // Elements such as <portfel>1</portfel> lack the attributes a row needs, so no new row
        // covers up the clearing. The first of them also stops the walk, yet the lists named after
        // it are emptied, which shows that clearing is finished before the walk begins.
        refresh(QString::fromUtf8(c.reply));
        QStringList got = emptied(f());
        QStringList want = c.emptied;
        got.sort();
        want.sort();
        EXPECT_EQ(got, want);
        EXPECT_TRUE(f().session.ajax1.isEmpty());
    }
}

TEST_F(ProcessorTest, ClearingRuleEmptiesInItsOwnOrderWhateverTheReplyOrder)
{
    fillAll(f());
    // Puts the merge button into the list, because otherwise it would not move during clearing and
    // its place in the order could not be seen.
    f().moveControl(f().goUnionBT, f().portfelLB);
    QStringList order;
    for (ListBox *l : std::initializer_list<ListBox *> {
             f().ratingLB, f().portfelLB, f().accLB, f().transLB, f().admTransLB, f().markLB, f().forumLB})
        QObject::connect(
            l->model(), &QAbstractItemModel::modelReset, [&order, l] { order << l->objectName(); });
    for (ComboBox *c :
        {f().currCombo, f().pmtTypeCombo, f().allBankAcc, f().allPurses, f().cardsSel, f().citizenshipCB})
        QObject::connect(c, &ComboBox::itemsChanged, [&order, c] { order << c->objectName(); });
    QObject::connect(&f(), &TForm1::parentChanged, [&order](const QString &name) { order << name; });
    QObject::connect(f().custID, &Control::textChanged, [&order] { order << QStringLiteral("custID"); });

    // The sections stand here in exactly the reverse of the expected order, so clearing in reply
    // order would give the list below backwards.
    refresh(
        QStringLiteral("<r><custCheckSum>c</custCheckSum><country>1</country><forum>1</forum><!--</mark>-->"
                       "<admTransCheckSum>a</admTransCheckSum><admTrans>1</admTrans><trans>1</trans>"
                       "<cards>1</cards><purses>1</purses><bankAcc>1</bankAcc><pmtType>1</pmtType>"
                       "<allCurr>1</allCurr><acc>1</acc><portfel>1</portfel><!--</rating>--></r>"));
    // The button leaves for system2 before portfelLB is reset, so it is out of the list when its
    // host row goes. Each name stands once, so a control cleared twice fails as well.
    EXPECT_EQ(order,
        (QStringList {QStringLiteral("ratingLB"), QStringLiteral("goUnionBT"), QStringLiteral("portfelLB"),
            QStringLiteral("accLB"), QStringLiteral("currCombo"), QStringLiteral("pmtTypeCombo"),
            QStringLiteral("allBankAcc"), QStringLiteral("allPurses"), QStringLiteral("cardsSel"),
            QStringLiteral("transLB"), QStringLiteral("admTransLB"), QStringLiteral("markLB"),
            QStringLiteral("forumLB"), QStringLiteral("citizenshipCB"), QStringLiteral("custID")}));
    EXPECT_EQ(f().parentOf(QStringLiteral("goUnionBT")), QStringLiteral("system2"));
}

TEST_F(ProcessorTest, ChecksumsAreStoredWhereverTheyStand)
{
    // The root has an unfamiliar name and there are no data rows, so neither may be needed for
    // storing a checksum.
    refresh(QStringLiteral(
        "<anything><drCheckSum>d1</drCheckSum><markCheckSum>m1</markCheckSum><portfelCheckSum>p1</"
        "portfelCheckSum>"
        "<accCheckSum>a1</accCheckSum><transCheckSum>t1</transCheckSum><admTransCheckSum>x1</"
        "admTransCheckSum>"
        "<forCheckSum>f1</forCheckSum><countryCheckSum>c1</countryCheckSum><currCheckSum>u1</currCheckSum>"
        "<pmtTypeCheckSum>y1</pmtTypeCheckSum><bankAccCheckSum>b1</bankAccCheckSum><purseCheckSum>w1</"
        "purseCheckSum>"
        "<cardCheckSum>k1</cardCheckSum><parsCheckSum>r1</parsCheckSum><custCheckSum>s1</custCheckSum></"
        "anything>"));
    // Each value is different, so a checksum stored in the wrong holder shows up. Thirteen go to
    // the tag string of the control their section fills; parsCheckSum and custCheckSum go to the
    // session.
    EXPECT_EQ(f().ratingLB->tagString(), QStringLiteral("d1"));
    EXPECT_EQ(f().markLB->tagString(), QStringLiteral("m1"));
    EXPECT_EQ(f().portfelLB->tagString(), QStringLiteral("p1"));
    EXPECT_EQ(f().accLB->tagString(), QStringLiteral("a1"));
    EXPECT_EQ(f().transLB->tagString(), QStringLiteral("t1"));
    EXPECT_EQ(f().admTransLB->tagString(), QStringLiteral("x1"));
    EXPECT_EQ(f().forumLB->tagString(), QStringLiteral("f1"));
    EXPECT_EQ(f().citizenshipCB->tagString(), QStringLiteral("c1"));
    EXPECT_EQ(f().currCombo->tagString(), QStringLiteral("u1"));
    EXPECT_EQ(f().pmtTypeCombo->tagString(), QStringLiteral("y1"));
    EXPECT_EQ(f().allBankAcc->tagString(), QStringLiteral("b1"));
    EXPECT_EQ(f().allPurses->tagString(), QStringLiteral("w1"));
    EXPECT_EQ(f().cardsSel->tagString(), QStringLiteral("k1"));
    EXPECT_EQ(f().session.parsCheckSum, QStringLiteral("r1"));
    EXPECT_EQ(f().session.custCheckSum, QStringLiteral("s1"));
    // The loading indicator goes away once a reply has been processed, even if it brought no rows.
    EXPECT_FALSE(f().AniIndicator1->isVisible());
}

TEST_F(ProcessorTest, CustomerChecksumBringsTheCustomerRequestForward)
{
    f().cookie->setText(QStringLiteral("K"));
    f().custID->setText(QStringLiteral("42"));
    // The new checksum empties custID, and a cookie without a customer id is just what makes the
    // next tick a customer request, comm=3. The interval falls to 10 ms so that the request does
    // not wait for the regular poll.
    refresh(QStringLiteral("<r><custCheckSum>new</custCheckSum></r>"));
    EXPECT_EQ(f().Timer1->interval(), 10);
    f().Timer1Timer();
    settle();
    EXPECT_TRUE(transport->lastPosted().contains(QStringLiteral("comm=3")));
}

// The errors of one reply come in one box, where the walk meets the first of them; the
// service's marker signs out where the service writes it, and never from a data row.
TEST_F(ProcessorTest, ErrorElementsAndTheLostSessionMarker)
{
    QString manyErrors;
    for (int i = 1; i <= 5000; ++i)
        manyErrors += QStringLiteral("<error>Ошибка %1</error>").arg(i);
    // A box shows at most twenty errors and then a line with the number left out: 5000 less 20
    // gives 4980.
    QStringList first20;
    for (int i = 1; i <= 20; ++i)
        first20 << QStringLiteral("Ошибка %1").arg(i);
    const QString feedRow
        = QStringLiteral("<forum for_id='1' forCode='1' str1='%1' str2='b' str3='c'>%2</forum>");
    // The marker is cut out of the text that is shown. "#mobAppNoAuth Войдите снова" keeps its
    // leading blank, and the bare marker still gives one message, an empty one. It signs out from
    // an error element or from text directly under the root, CDATA included; in an attribute, a
    // comment, a checksum or another element it is plain data.
    struct Case
    {
        const char *what;
        QString reply;
        QStringList shown;
        bool reset;
    } cases[] = {
        {"an error", reply(QStringLiteral("<error>Сервер занят</error>")), {QStringLiteral("Сервер занят")},
            false},
        {"the marker before a sentence", reply(QStringLiteral("<error>#mobAppNoAuth Войдите снова</error>")),
            {QStringLiteral(" Войдите снова")}, true},
        {"the bare marker", reply(QStringLiteral("<error>#mobAppNoAuth</error>")), {QString()}, true},
        {"two errors",
            reply(QStringLiteral("<error>A</error><drCheckSum>1</drCheckSum><error>#mobAppNoAuth B</error>")),
            {QStringLiteral("A\n B")}, true},
        {"5,000 errors", reply(manyErrors), {first20.join(u'\n') + QStringLiteral("\n… и ещё 4980")}, false},
        {"the marker as the reply's own text",
            reply(QStringLiteral("#mobAppNoAuth<drCheckSum>1</drCheckSum>")), {}, true},
        {"the marker in character data of the reply", reply(QStringLiteral("<![CDATA[#mobAppNoAuth]]>")), {},
            true},
        {"the marker in a feed message",
            reply(feedRow.arg(QStringLiteral("a"), QStringLiteral("Пишите #mobAppNoAuth"))), {}, false},
        {"the marker in a feed row's attribute",
            reply(feedRow.arg(QStringLiteral("#mobAppNoAuth"), QStringLiteral("m"))), {}, false},
        {"the marker in a rating row",
            reply(
                QStringLiteral("<rating aggType='1' drCompID='101' drStatus='2' drType='0' str1='a' str2='b' "
                               "str3='ООО «#mobAppNoAuth»' str4='d'>51</rating>")),
            {}, false},
        {"the marker in a checksum", reply(QStringLiteral("<forCheckSum>#mobAppNoAuth</forCheckSum>")), {},
            false},
        {"the marker in an element of another name", reply(QStringLiteral("<x>#mobAppNoAuth</x>")), {},
            false},
        {"the marker in a comment", reply(QStringLiteral("<!-- #mobAppNoAuth -->")), {}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Cookie, address and settings file are restored for each case, since a case that signs
        // out has blanked the cookie in both places.
        f().cookie->setText(QStringLiteral("K"));
        f().Edit_Email->setText(QStringLiteral("ivan@merko.example"));
        writeIni("ivan@merko.example\r\nK\r\n");
        dialogs.messages.clear();
        refresh(c.reply);
        EXPECT_EQ(dialogs.messages, c.shown);
        EXPECT_EQ(f().cookie->text().isEmpty(), c.reset);
        // The file holds the address on its first line and the cookie on its second. Signing out
        // blanks the second line and keeps the address.
        EXPECT_EQ(iniBytes(),
            c.reset ? QByteArray("ivan@merko.example\r\n\r\n") : QByteArray("ivan@merko.example\r\nK\r\n"));
        EXPECT_TRUE(f().session.ajax1.isEmpty());
    }
}

TEST_F(ProcessorTest, LostSessionResetsBeforeTheSectionsAreTaken)
{
    f().cookie->setText(QStringLiteral("K"));
    // Both checksums come in the same reply as the marker and are still there afterwards, so
    // signing out must not be moved behind the walk, where it could undo what the reply has just
    // brought.
    refresh(QStringLiteral("<r>#mobAppNoAuth<drCheckSum>new</drCheckSum><forCheckSum>f</forCheckSum></r>"));
    EXPECT_TRUE(f().cookie->text().isEmpty());
    EXPECT_EQ(f().ratingLB->tagString(), QStringLiteral("new")) << "the reset came first";
    EXPECT_EQ(f().forumLB->tagString(), QStringLiteral("f"));
}

TEST_F(ProcessorTest, BareMarkerIsNoXmlAndResetsNothing)
{
    f().cookie->setText(QStringLiteral("K"));
    // Without a root element this is no XML, so the walk that would notice the marker never
    // starts. The slot is freed but nothing else happens: the indicator stays visible and no
    // message appears, unlike a readable document with an unreadable element.
    refresh(QStringLiteral("#mobAppNoAuth"));
    EXPECT_EQ(f().cookie->text(), QStringLiteral("K"));
    EXPECT_TRUE(f().session.ajax1.isEmpty());
    EXPECT_TRUE(f().AniIndicator1->isVisible());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(ProcessorTest, ParseFailureInDebugModeIsNotedInTheMemo)
{
    // Showing the debug tab is what turns the note on. The memo then ends with the reply text and
    // the failure on a line of its own.
    f().debugTab->show();
    refresh(QStringLiteral("<r>"));
    EXPECT_TRUE(f().Memo1->text().endsWith(QStringLiteral("<r>\nRefresh parse Error!")));
}

TEST_F(ProcessorTest, PendingCustomerReplyVoidsTheRefreshReply)
{
    // Slot 3 holds a customer reply that is still to be processed when the refresh reply arrives.
    f().session.ajax3
        = QByteArrayLiteral("<r><customer cookie='C2' custID='9' compID='1' citizenship='0' statCurr='0' "
                            "invMailStop='0' selfEmployed='0' passScan='0' countryNdfl='13' "
                            "countryNalog='0' appMerkoSRVver='1.191'>Иван</customer></r>");
    // The refresh reply is dropped, not put off: its slot ends up empty though its checksum was
    // never stored. The customer reply is processed in the same run and sets the cookie to C2.
    refresh(QStringLiteral("<r><drCheckSum>should-not-land</drCheckSum></r>"));
    EXPECT_NE(f().ratingLB->tagString(), QStringLiteral("should-not-land"));
    EXPECT_EQ(f().cookie->text(), QStringLiteral("C2"));
    EXPECT_TRUE(f().session.ajax1.isEmpty());
    EXPECT_TRUE(f().session.ajax3.isEmpty());
}

TEST_F(ProcessorTest, RefreshParseFailureLeavesLaterSlotsForTheNextRun)
{
    f().session.ajax4 = QByteArrayLiteral("<r><done>x</done></r>");
    // A refresh reply that does not parse ends the run, so slot 4 is not reached. It keeps its
    // reply and is not emptied unread.
    refresh(QStringLiteral("not xml"));
    EXPECT_TRUE(f().session.ajax1.isEmpty());
    EXPECT_FALSE(f().session.ajax4.isEmpty());
    // An empty root parses, which is enough for this run to get past the refresh slot and on to
    // slot 4.
    refresh(QStringLiteral("<r/>"));
    EXPECT_TRUE(f().session.ajax4.isEmpty());
}

// An element the walk cannot read stops it, whichever section it stands in: one report naming
// the value, the rows read before it stay and none after it come, the checksums of what was not
// finished are forgotten so that the next poll asks again, and the slot is freed. Each section
// adds what it keeps of its own, and where it matters that the next reply or tick goes on.
TEST_F(ProcessorTest, UnreadableElementStopsTheWalkInEverySection)
{
    struct Unreadable
    {
        QString element;
        const char *named; // in the report
    };
    // One entry holds several bad elements, and each is tried alone between the same before and
    // after. The part before shows what must survive, and the part after holds values that would
    // give away a walk that went on.
    struct Section
    {
        const char *name;
        QString before, after; // around the unreadable element
        std::vector<Unreadable> bad;
        std::function<void()> check; // the section's own effects, after the common ones
        // Runs ahead of each bad element, not once per section. Entries that need no special start
        // leave it out.
        std::function<void()> prepare = {};
    };

    // The row of an unreadable account stays greyed with the code read before the failure.
    const auto accountKept = [this](int currency) {
        // The expected code depends on which attribute failed. A bad accCurr leaves 0, while with
        // a bad accReady the code 3 had already been read and stays in the row. The captures are
        // copies, because the inner lambda is called long after accountKept has returned.
        return [this, currency] {
            ASSERT_EQ(f().accLB->count(), 2) << "the row before and the bad one; none after it";
            EXPECT_EQ(f().accLB->row(0).currency, 1);
            const AccountRow &bad = f().accLB->row(1);
            EXPECT_EQ(bad.currency, currency);
            EXPECT_EQ(bad.ready, 0.0f);
            EXPECT_EQ(bad.line1, QString());
            EXPECT_FALSE(bad.actionsEnabled) << "its buttons are greyed";
            EXPECT_EQ(bad.readyText, QString());
            EXPECT_TRUE(f().accLB->row(0).actionsEnabled);
            // This text was set just before the reply. The reply carries a total after the bad
            // account, so reading on would have replaced it with "after".
            EXPECT_EQ(f().readyTotal->text(), QStringLiteral("before"));
            EXPECT_EQ(f().accLB->tagString(), QString());

            // The old report is removed, so that the next check shows the good reply raised none.
            // That reply replaces both rows, the greyed one included, with a single account.
            dialogs.messages.clear();
            refresh(reply(accElement(3, "RUR", "1")));
            EXPECT_EQ(dialogs.messages, QStringList());
            EXPECT_EQ(f().accLB->count(), 1);
        };
    };
    const auto transactionKept = [this](TransactionRows *TForm1::*list) {
        return [this, list] {
            // The member pointer selects the list, so history and approvals share these checks.
            ASSERT_EQ((f().*list)->count(), 1) << "the row before stays, none after";
            EXPECT_EQ((f().*list)->row(0).transId, 7);
            EXPECT_EQ((f().*list)->tagString(), QString());
            // Both sections put a transCheckSum after their bad element, so for approvals, too,
            // this list shows that nothing further was read.
            EXPECT_EQ(f().transLB->tagString(), QString()) << "the walk stopped";
        };
    };
    // Holds a checksum for each of the six pickers, so whichever one is tested, reading past the
    // bad element would store n in its tag string.
    const QString referenceTail
        = QStringLiteral("<readyTotSum>after</readyTotSum><currCheckSum>n</currCheckSum>"
                         "<countryCheckSum>n</countryCheckSum><pmtTypeCheckSum>n</pmtTypeCheckSum>"
                         "<bankAccCheckSum>n</bankAccCheckSum><purseCheckSum>n</purseCheckSum>"
                         "<cardCheckSum>n</cardCheckSum>");
    const auto pickerEmpty = [this](ComboBox *TForm1::*picker) {
        return [this, picker] {
            EXPECT_EQ((f().*picker)->count(), 0) << "the element is not taken";
            EXPECT_EQ((f().*picker)->tagString(), QString());
            EXPECT_EQ(f().readyTotal->text(), QStringLiteral("before")) << "nothing after it is read";
        };
    };
    const auto mergeParent = [this] { return form->parentOf(QStringLiteral("goUnionBT")); };

    // A number has to be readable as a whole. For an amount that rules out an empty or blank text,
    // trailing letters, a second point, nan and infinity, and 1e999, which no double can hold.
    // 1e17 is finite and still refused, so amounts have an upper limit too. Codes must be whole
    // numbers, which is why 2.5 and 5.0 fail.
    const Section sections[] = {
        {"accounts, the code", accElement(1, "USD", "10"),
            accElement(2, "EUR", "20") + u8("<readyTotSum>after</readyTotSum><accCheckSum>new</accCheckSum>"),
            {
                {u8("<acc accCurr='x' accCurrTxt='RUR' accReady='1' str1='a'/>"), "«accCurr»"},
                {u8("<acc accCurrTxt='RUR' accReady='1' str1='a'/>"), "«accCurr»"},
            },
            accountKept(0)},
        {"accounts, the amount", accElement(1, "USD", "10"),
            accElement(2, "EUR", "20") + u8("<readyTotSum>after</readyTotSum><accCheckSum>new</accCheckSum>"),
            {
                {u8("<acc accCurr='3' accCurrTxt='RUR' accReady='' str1='a'/>"), "«accReady»"},
                {u8("<acc accCurr='3' accCurrTxt='RUR' accReady='   ' str1='a'/>"), "«accReady»"},
                {u8("<acc accCurr='3' accCurrTxt='RUR' accReady='12abc' str1='a'/>"), "«accReady»"},
                {u8("<acc accCurr='3' accCurrTxt='RUR' accReady='1.000.000' str1='a'/>"), "«accReady»"},
                {u8("<acc accCurr='3' accCurrTxt='RUR' accReady='nan' str1='a'/>"), "«accReady»"},
                {u8("<acc accCurr='3' accCurrTxt='RUR' accReady='-inf' str1='a'/>"), "«accReady»"},
                {u8("<acc accCurr='3' accCurrTxt='RUR' accReady='1e999' str1='a'/>"), "«accReady»"},
                {u8("<acc accCurr='3' accCurrTxt='RUR' accReady='1e17' str1='a'/>"), "«accReady»"},
            },
            accountKept(3)},
        {"feed", forum("101", "2"), forum("103", "1") + u8("<forCheckSum>f</forCheckSum>"),
            {
                {forum("x", "2"), "for_id"},
                {forum("", "2"), "for_id"},
                {u8("<forum for_id='5'>текст <b>жирный</b></forum>"), "№5"},
            },
            [this] {
                // One row is the message with id 101 from before the failure; the message 103
                // after it must not appear.
                ASSERT_EQ(f().forumLB->count(), 1);
                EXPECT_EQ(f().forumLB->row(0).forId, 101);
                EXPECT_EQ(f().forumLB->tagString(), QString()) << "the walk stopped";
            }},
        {"rating and bookmarks",
            ratingElement(50, 1, 2, 0)
                + u8("<mark aggType='1' drCompID='1' drStatus='2' drType='0' mark_id='8'>50</mark>"),
            ratingElement(52, 1, 2, 0) + u8("<drCheckSum>new</drCheckSum><markCheckSum>new</markCheckSum>"),
            {
                {u8("<rating aggType='1' drCompID='1' drStatus='2' drType='0'>x51</rating>"), "номер"},
                {u8("<rating aggType='1' drCompID='1' drStatus='2' drType=''>51</rating>"), "«drType»"},
                {u8("<rating drCompID='1' drStatus='2' drType='0'>51</rating>"), "«aggType»"},
                {u8("<rating aggType='1' drCompID='1' drStatus='2.5' drType='0'>51</rating>"), "«drStatus»"},
                {u8("<rating aggType='1' drCompID='abc' drStatus='2' drType='0'>51</rating>"), "«drCompID»"},
                {u8("<rating aggType='1' drCompID='1' drStatus='2' drType='0'><b>51</b></rating>"), "номер"},
                {u8("<mark aggType='1' drCompID='1' drStatus='2' drType='0'>51</mark>"), "«mark_id»"},
                {u8("<mark aggType='1' drCompID='1' drStatus='2' drType='0' mark_id='9'></mark>"), "номер"},
            },
            [this] {
                // One check serves both kinds of element. The reply begins with a good rating and
                // a good bookmark, and whichever of the two kinds fails next, both lists keep
                // exactly that one row.
                EXPECT_EQ(f().ratingLB->count(), 1)
                    << "the row before stays, the bad one and those after never come";
                EXPECT_EQ(f().markLB->count(), 1);
                // Both lists were cut short.
                EXPECT_EQ(f().ratingLB->tagString(), QString());
                EXPECT_EQ(f().markLB->tagString(), QString());

                // The list is cleared by the closing tag of the new reply, so the row left from
                // the broken run goes and the count is 1 again, not 2.
                refresh(reply(ratingElement(60, 1, 2, 0) + u8("<drCheckSum>new</drCheckSum>")));
                EXPECT_EQ(f().ratingLB->count(), 1);
                EXPECT_EQ(f().ratingLB->tagString(), QStringLiteral("new"));
                EXPECT_TRUE(f().Timer1->isEnabled());
            }},
        {"portfolio", holding(305, 1, 3),
            holding(306, 1, 4)
                + u8("<portfelCheckSum>p2</portfelCheckSum><portfelVolume>9 RUR</portfelVolume>"),
            {
                {u8("<portfel kusSum='1' dr_id='51' drCompID='1' aggType='1' drStatus='2' "
                    "drType='0'>9</portfel>"),
                    "«kusStatus»"},
                {u8("<portfel kusSum='1' dr_id='x' drCompID='1' aggType='1' drStatus='2' drType='0' "
                    "kusStatus='1'>9</portfel>"),
                    "«dr_id»"},
                {u8("<portfel kusSum='1' dr_id='51' drCompID='1' aggType='1' drStatus='2' drType='' "
                    "kusStatus='1'>9</portfel>"),
                    "«drType»"},
                {u8("<portfel kusSum='1' dr_id='51' drCompID='1' aggType='1' drStatus='2' drType='0' "
                    "kusStatus='1'></portfel>"),
                    "номер"},
                {u8("<portfel kusSum='1' dr_id='51' drCompID='1.5' aggType='1' drStatus='2' drType='0' "
                    "kusStatus='1'>9</portfel>"),
                    "«drCompID»"},
                {u8("<portfel kusSum='1' dr_id='51' drCompID='1' drStatus='2' drType='0' "
                    "kusStatus='1'>9</portfel>"),
                    "«aggType»"},
                {u8("<portfel kusSum='1' dr_id='51' drCompID='1' aggType='1' drStatus='II' drType='0' "
                    "kusStatus='1'>9</portfel>"),
                    "«drStatus»"},
            },
            [this, mergeParent] {
                ASSERT_EQ(f().portfelLB->count(), 1)
                    << "the holding before stays; the bad one and the rest never come";
                EXPECT_EQ(f().portfelLB->row(0).holding, 305);
                // The reply took the button out of the list when it cleared the holdings. The
                // merge row is added only when the walk completes, so after a failure the button
                // stays parked.
                EXPECT_EQ(mergeParent(), QStringLiteral("system2")) << "no merge row in a broken run";
                EXPECT_EQ(f().portfelLB->tagString(), QString());

                // Unknown states and statuses are no failure, and the next reply is taken whole.
                refresh(reply(holding(1, 0, 9)));
                // The one message is still that of the failure, as holding 1 with state 0 and
                // status 9 adds none. Its list has two rows: the holding and the merge row.
                EXPECT_EQ(dialogs.messages.size(), 1);
                ASSERT_EQ(f().portfelLB->count(), 2);
                EXPECT_EQ(mergeParent(), QStringLiteral("portfelLB"));
            },
            [this] {
                // Three holdings are loaded first so that the button sits in the list; otherwise
                // finding it in system2 afterwards would prove nothing.
                refresh(reply(threeHoldings())); // the merge row in the list
                ASSERT_EQ(f().portfelLB->count(), 4);
            }},
        {"history", transaction("trans", {"7"}),
            transaction("trans", {"8"}) + u8("<transCheckSum>t</transCheckSum>"),
            {
                {transaction("trans", {"x1", "1", "3", "1"}), "номер"},
                {transaction("trans", {"1", "1", "", "1"}), "curr"},
                {transaction("trans", {"1", "1,000.00", "3", "1"}), "sum"},
            },
            transactionKept(&TForm1::transLB)},
        {"approvals", transaction("admTrans", {"7"}),
            transaction("admTrans", {"8"}) + u8("<transCheckSum>t</transCheckSum>"),
            {
                {transaction("admTrans", {"1", "1", "3", "1.0"}), "confirm"},
                {transaction("admTrans", {"1", "", "3", "0"}), "sum"},
            },
            transactionKept(&TForm1::admTransLB)},
        // The reference lists: a value that is no number, and a text holding an element (an
        // element's text is read only where it holds nothing but text).
        {"currencies", {}, referenceTail,
            {
                {u8("<allCurr currency_num='' currency_full_name='Евро'>EUR</allCurr>"), "«currency_num»"},
                {u8("<allCurr currency_num='2' currency_full_name='Евро'>E<b>U</b>R</allCurr>"), "«allCurr»"},
            },
            pickerEmpty(&TForm1::currCombo)},
        {"countries", {}, referenceTail,
            {
                {u8("<country>Франция</country>"), "«country_num»"},
                {u8("<country country_num='643'><b>Россия</b></country>"), "«country»"},
            },
            pickerEmpty(&TForm1::citizenshipCB)},
        {"payment methods", {}, referenceTail,
            {
                {u8("<pmtType type_num='5' typeGroup='1' typeCustAllow='да'>Карта</pmtType>"),
                    "«typeCustAllow»"},
                {u8("<pmtType type_num='5.0' typeGroup='1' typeCustAllow='1'>Карта</pmtType>"), "«type_num»"},
                {u8("<pmtType type_num='5' typeGroup='' typeCustAllow='1'>Карта</pmtType>"), "«typeGroup»"},
                {u8("<pmtType type_num='5' typeGroup='nan' typeCustAllow='1'>Карта</pmtType>"),
                    "«typeGroup»"},
                {u8("<pmtType type_num='5' typeGroup='1' typeCustAllow='inf'>Карта</pmtType>"),
                    "«typeCustAllow»"},
                {u8("<pmtType type_num='5' typeGroup='1' typeCustAllow='1'>Карта<i/></pmtType>"),
                    "«pmtType»"},
            },
            pickerEmpty(&TForm1::pmtTypeCombo)},
        {"bank accounts", {}, referenceTail,
            {
                {u8("<bankAcc acc_id='a1' acc_currency='3' acc_num_inside='1'>Банк</bankAcc>"), "«acc_id»"},
                {u8("<bankAcc acc_id='1' acc_num_inside='1'>Банк</bankAcc>"), "«acc_currency»"},
                {u8("<bankAcc acc_id='1' acc_currency='1e39' acc_num_inside='1'>Банк</bankAcc>"),
                    "«acc_currency»"},
                {u8("<bankAcc acc_id='1' acc_currency='3' acc_num_inside='1'>Банк<x>y</x></bankAcc>"),
                    "«bankAcc»"},
            },
            pickerEmpty(&TForm1::allBankAcc)},
        {"purses", {}, referenceTail,
            {
                {u8("<purses purseCurr='USD'>Z1</purses>"), "«purseCurr»"},
                {u8("<purses purseCurr='1'>Z1<b/>Z2</purses>"), "«purses»"},
            },
            pickerEmpty(&TForm1::allPurses)},
        {"cards", {}, referenceTail,
            {
                {u8("<cards>4276</cards>"), "«cardCurr»"},
                {u8("<cards cardCurr='3'><![CDATA[4276]]><b/></cards>"), "«cards»"},
            },
            pickerEmpty(&TForm1::cardsSel)},
        {"parameters", u8("<drCheckSum>d</drCheckSum>"), u8("<forCheckSum>f</forCheckSum>"),
            {{u8("<kvit58_7>1 000</kvit58_7>"), "kvit58_7"}},
            [this] {
                EXPECT_EQ(f().ratingLB->tagString(), QStringLiteral("d")) << "what came before stays";
                EXPECT_EQ(f().forumLB->tagString(), QString()) << "the walk stopped";
                // The value that prepare set. "1 000" holds a blank and is refused whole; reading
                // just its first digit would give 1 as well, but then there would be no report.
                EXPECT_EQ(f().session.kvit58_7, 1.0);

                // A slot left full would suppress this tick, so a further post shows that the
                // failure has not stopped polling.
                const auto postsBefore = transport->posted().size();
                f().Timer1Timer();
                settle();
                EXPECT_GT(transport->posted().size(), postsBefore) << "polling goes on";
            },
            [this] { f().session.kvit58_7 = 1.0; }},
        {"checksums", {}, u8("<forCheckSum>f</forCheckSum>"),
            {{u8("<drCheckSum><b>1</b></drCheckSum>"), "«drCheckSum»"}},
            [this] {
                EXPECT_EQ(f().ratingLB->tagString(), QString());
                EXPECT_EQ(f().forumLB->tagString(), QString()) << "the walk stopped";
            }},
    };
    for (const Section &s : sections) {
        for (const Unreadable &bad : s.bad) {
            SCOPED_TRACE(testing::Message() << s.name << ": " << bad.element.toStdString());
            // Comes before the dialogs are replaced, so a message raised while preparing is not
            // counted as the report.
            if (s.prepare)
                s.prepare();
            dialogs = ScriptedDialogs();
            // Each section starts with a known checksum. An empty one afterwards has therefore
            // been dropped by the failed walk and was not simply never set.
            for (const DataSection &section : Sections::all())
                section.storeChecksum(f(), QStringLiteral("old"));
            // The pickers start empty, so items left by an earlier entry cannot be taken for an
            // element that was accepted.
            for (ComboBox *c : {f().currCombo, f().pmtTypeCombo, f().allBankAcc, f().allPurses, f().cardsSel,
                     f().citizenshipCB})
                c->clear();
            f().readyTotal->setText(QStringLiteral("before"));

            refresh(reply(s.before + bad.element + s.after));
            // A single report is expected however much follows the bad element. The ASSERT also
            // guards the access to the first message below.
            ASSERT_EQ(dialogs.messages.size(), 1);
            EXPECT_TRUE(dialogs.messages[0].contains(QString::fromUtf8(bad.named)))
                << dialogs.messages[0].toStdString();
            EXPECT_TRUE(f().session.ajax1.isEmpty()) << "the slot is freed so that polling goes on";
            s.check();
        }
    }
}

TEST_F(ProcessorTest, FailedWalkForgetsTheChecksumsOfTheSectionsItDidNotFinish)
{
    const QString goodAcc = QStringLiteral("<acc accCurr='3' accCurrTxt='RUR' accReady='5'/>");
    const QString badAcc = QStringLiteral("<acc accCurr='3' accCurrTxt='RUR' accReady='x'/>");
    const QString rating
        = QStringLiteral("<rating aggType='1' drCompID='1' drStatus='2' drType='0'>51</rating>");
    // A section keeps its checksum only if both its rows and its checksum were read before the
    // failure, or if the reply does not mention it. In the second case the old value stays, since
    // nothing of that section was touched.
    struct Case
    {
        const char *what;
        QString reply;
        QStringList forgotten; // checksum fields sent empty by the next poll; the others keep theirs
    };
    // In the fourth case the rating is complete before the bad account and keeps d2. Transactions,
    // feed and parameters come later and are forgotten, even though <forum/> and currPars bring no
    // checksum of their own. In the fifth the rating rows were read but their checksum was not, so
    // it goes too. A bad kvit58_7 costs the parameters their checksum, while an unreadable error
    // belongs to no section and costs just the cards behind it.
    const Case cases[] = {
        {"checksum before the rows",
            u8("<r><accCheckSum>a2</accCheckSum>") + goodAcc + badAcc + goodAcc + u8("</r>"),
            {QStringLiteral("accCheckSum")}},
        {"checksum after the rows", u8("<r>") + goodAcc + badAcc + u8("<accCheckSum>a2</accCheckSum></r>"),
            {QStringLiteral("accCheckSum")}},
        {"a total of the section after the failure",
            u8("<r><accCheckSum>a2</accCheckSum>") + badAcc + u8("<readyTotSum>1 RUR</readyTotSum></r>"),
            {QStringLiteral("accCheckSum")}},
        {"the sections after it, the finished one before it kept",
            u8("<r><drCheckSum>d2</drCheckSum>") + rating + u8("<accCheckSum>a2</accCheckSum>") + badAcc
                + u8("<transCheckSum>t2</transCheckSum><forum/><currPars bid='1'>USD/RUR</currPars></r>"),
            {QStringLiteral("accCheckSum"), QStringLiteral("transCheckSum"), QStringLiteral("forCheckSum"),
                QStringLiteral("parsCheckSum")}},
        {"a section whose checksum is still to come",
            u8("<r>") + rating + badAcc + u8("<drCheckSum>d2</drCheckSum></r>"),
            {QStringLiteral("accCheckSum"), QStringLiteral("drCheckSum")}},
        {"a parameter",
            u8("<r><markCheckSum>m2</markCheckSum><kvit58_7>много</kvit58_7><purseCheckSum>w2</"
               "purseCheckSum></"
               "r>"),
            {QStringLiteral("parsCheckSum"), QStringLiteral("purseCheckSum")}},
        {"an error text that cannot be read",
            u8("<r><drCheckSum>d2</drCheckSum><error><b/></error><cardCheckSum>k2</cardCheckSum></r>"),
            {QStringLiteral("cardCheckSum")}},
        {"a checksum holding an element",
            u8("<r><drCheckSum><b>1</b></drCheckSum><custCheckSum>c2</custCheckSum></r>"),
            {QStringLiteral("drCheckSum"), QStringLiteral("custCheckSum")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.messages.clear();
        f().replyProcessed(); // as after a good reply: the same failure is told again
        // With "old" everywhere, the sections a reply leaves out have a value to keep, and the
        // check below can tell kept from forgotten.
        for (const DataSection &section : Sections::all())
            section.storeChecksum(f(), QStringLiteral("old"));
        refresh(c.reply);
        ASSERT_EQ(dialogs.messages.size(), 1) << "the unreadable data is still reported";
        EXPECT_TRUE(
            dialogs.messages[0].startsWith(u8("Сервер прислал данные, которые не удалось прочитать")));

        f().custID->setText(QStringLiteral("42")); // so that the next tick is a refresh
        f().cookie->setText(QStringLiteral("K"));
        f().Timer1Timer();
        settle();
        const QStringList sent = transport->lastPosted();
        // Only a refresh sends the checksum lines; a customer request would have none and the
        // checks below would be meaningless.
        ASSERT_TRUE(sent.contains(QStringLiteral("comm=50")));
        for (const DataSection &section : Sections::all()) {
            const QString name = section.checksum;
            const QString held = section.checksumIn(f());
            if (c.forgotten.contains(name)) {
                EXPECT_EQ(held, QString()) << name.toStdString();
                // The list is searched for a whole line, so this matches "accCheckSum=" and not
                // "accCheckSum=a2".
                EXPECT_TRUE(sent.contains(name + u'=')) << name.toStdString() << " is asked for again";
            } else {
                EXPECT_NE(held, QString()) << name.toStdString() << " was finished before the failure";
            }
        }
    }
}

TEST_F(ProcessorTest, HandOverDuringAPausedRunWaitsForItsEnd)
{
    QString ratingAtSecondRun;
    int nested = 0;
    // Runs while the message box of the first reply is open, that is, in the middle of its walk.
    // The counter lets only the first message hand over another reply, so the test cannot feed
    // itself without end.
    dialogs.duringMessage = [&] {
        if (nested++ == 0)
            handOver(1, QStringLiteral("<r><drCheckSum>second</drCheckSum></r>"));
    };
    refresh(QStringLiteral("<r><error>пауза</error><drCheckSum>first</drCheckSum></r>"));
    // The error pauses the first walk before it has stored "first". Had the second reply been
    // processed during the pause, the first run would have gone on afterwards and left "first"
    // here.
    EXPECT_EQ(f().ratingLB->tagString(), QStringLiteral("second")) << "processed right after the first run";
    EXPECT_TRUE(f().session.ajax1.isEmpty());
}

TEST_F(ProcessorTest, RatesAndParameters)
{
    // Pairs are matched by their exact text. The lower-case usd/rur and the reversed RUR/USD come
    // later with 9 and 9, and would overwrite 63.50 and 64.10 if case or order were ignored.
    refresh(QStringLiteral(
        "<r><currPars bid='63.50' ask='64.10'>USD/RUR</currPars>"
        "<currPars bid='1.08'>EUR/USD</currPars><currPars bid='9' ask='9'>usd/rur</currPars>"
        "<currPars bid='9' ask='9'>RUR/USD</currPars>"
        "<withdrawPersTaxFL>1,5</withdrawPersTaxFL><drProfitServTax>0.52</drProfitServTax></r>"));
    EXPECT_EQ(f().USDRUR_BID->text(), QStringLiteral("63.50"));
    EXPECT_EQ(f().USDRUR_ASK->text(), QStringLiteral("64.10"));
    EXPECT_EQ(f().EURUSD_BID->text(), QStringLiteral("1.08"));
    EXPECT_EQ(f().EURUSD_ASK->text(), QString()) << "a missing attribute empties its label";
    // Sent as "1,5", while the parameter checked next is sent as "0.52": both decimal separators
    // are read.
    EXPECT_DOUBLE_EQ(f().session.withdrawPersTaxFL, 1.5);
    EXPECT_DOUBLE_EQ(f().session.drProfitServTax, 0.52);
    EXPECT_DOUBLE_EQ(f().session.withdrawFixTaxFL, 99.0) << "absent parameters keep their values";
}

// Builds the form with a Russian locale, where the decimal separator is a comma, so that number
// reading which depended on the locale would show.
class CommaLocaleProcessorTest : public FormTest
{
protected:
    CommaLocaleProcessorTest() : FormTest(QLocale(QLocale::Russian, QLocale::Russia)) { }
};

TEST_F(CommaLocaleProcessorTest, ParametersReadWithEitherSeparator)
{
    f().FormCreate();
    // One value has a point and the other a comma. Reading by this locale alone would refuse 1.5,
    // and reading by the C locale alone would refuse 2,25.
    handOver(1, QStringLiteral("<r><withdrawPersTaxFL>1.5</withdrawPersTaxFL><kvit58_7>2,25</kvit58_7></r>"));
    EXPECT_DOUBLE_EQ(f().session.withdrawPersTaxFL, 1.5);
    EXPECT_DOUBLE_EQ(f().session.kvit58_7, 2.25);
}
