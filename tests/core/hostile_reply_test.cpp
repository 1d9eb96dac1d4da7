// Replies of hostile size or shape through the customer and refresh slots: each is handled
// within a moment of the GUI thread, puts no more than a bounded text on screen, and leaves
// the client polling.
#include "support.h"
#include "ui/display_text.h"

#include <QElapsedTimer>

#include <time.h>

using namespace merko;
using namespace merko::test;

namespace {

// CPU time spent by the calling thread, in milliseconds.
qint64 threadCpuMs()
{
    timespec t {};
    // This clock stands still while the thread sleeps or waits, so the result measures work and
    // not elapsed time. For example, 1 s and 250000000 ns give 1250.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// These attributes stay small and numeric while the text values grow. The blank at the end is
// needed, because the next attribute name is appended directly.
const QString numbers = QStringLiteral("citizenship='0' statCurr='0' invMailStop='0' selfEmployed='0' "
                                       "passScan='0' countryNdfl='13' countryNalog='0' ");
// The attributes that everyValueAt() fills with its long value. The cookie is among them, but that
// function can give it a value of its own.
const char *const textKeys[] = {"cookie", "appMerkoSRVver", "email", "custID", "compID", "fioLat", "birthday",
    "company_name", "rating1", "rating2", "compStatus", "cust_status", "lang", "adm", "bandays", "privatebiz",
    "cukVG", "access_rights", "custphone", "passport_id", "passport_issued", "cus_tin", "snils", "statusTXT",
    "timeOffset", "wmPurseUSD", "wmPurseEUR", "wmPurseRUR", "escrowCardRUR", "escrowCardRUR_2",
    "custCheckSum"};

// Builds the levels by repetition, so the depth costs no recursion here: nested(2, "x") gives
// <a><a>x</a></a>.
QString nested(int depth, const QString &inner = {})
{
    return QStringLiteral("<a>").repeated(depth) + inner + QStringLiteral("</a>").repeated(depth);
}

// Every text value (and the name) `bytes` long in UTF-8; with `cookie` given, the cookie is that.
QString everyValueAt(qsizetype bytes, const QString &cookie = {})
{
    // The letter takes two bytes in UTF-8, so half as many characters are needed: 1 << 20 bytes
    // are 524288 letters. An odd size comes out one byte short.
    const QString value = QString(bytes / 2, u'ж');
    QString attrs = numbers;
    // An empty cookie argument means that the cookie gets the long value like the others.
    // Otherwise the key that equals "cookie" gets the argument and the rest keep the long value.
    for (const char *key : textKeys)
        attrs += QString::fromLatin1(key) + QStringLiteral("='")
            + (cookie.isEmpty() || qstrcmp(key, "cookie") != 0 ? value : cookie) + QStringLiteral("' ");
    return QStringLiteral("<r><customer ") + attrs + u'>' + value + QStringLiteral("</customer></r>");
}

// The name goes in unescaped, so it must hold no markup if the reply is to stay well-formed. The
// result has its own root, which becomes an inner element when it is passed to nested().
QString customerNamed(const QString &name)
{
    return QStringLiteral("<r><customer cookie='C' appMerkoSRVver='1.191' custID='7' ") + numbers + u'>'
        + name + QStringLiteral("</customer></r>");
}

QString unknownElements(int count, qsizetype attrSize)
{
    // With 1000 characters of value one element is 1009 characters long, so 20,000 of them make
    // about 20 million. The table's cut-off case chops the last three characters, which leaves the
    // document ending in a bare '<'.
    const QString one = QStringLiteral("<u v='") + QString(attrSize, u'x') + QStringLiteral("'/>");
    return QStringLiteral("<r>") + one.repeated(count) + QStringLiteral("</r>");
}

QString errors(int count)
{
    QString out = QStringLiteral("<r>");
    // The numbering makes the texts differ, so a single box cannot come from dropping equal
    // messages.
    for (int i = 0; i < count; ++i)
        out += QStringLiteral("<error>Ошибка %1</error>").arg(i);
    return out + QStringLiteral("</r>");
}

// A feed message, a company name and a checksum that quote the service's lost-session marker.
QString quotedMarker()
{
    // The marker stands in attributes, element text, a checksum and an unknown element. It is part
    // of the data in these places and must not sign the user out.
    return QStringLiteral(
        "<r><forum for_id='1' forCode='2' str1='#mobAppNoAuth' str2='b' str3='c'>"
        "Напишите #mobAppNoAuth в поддержку</forum><forCheckSum>f#mobAppNoAuth</forCheckSum>"
        "<rating aggType='1' drCompID='101' drStatus='2' drType='0' str1='a' str2='b' "
        "str3='ООО «#mobAppNoAuth»' str4='d'>51</rating><x>#mobAppNoAuth</x></r>");
}

// The reply is a function and not a string, so a text of many megabytes is built when its case
// runs and freed at the end of it. The lambdas in the table capture nothing, which lets them
// convert to this pointer.
struct Hostile
{
    const char *name;
    int slot;
    QString (*reply)();
};

// Sizes are written as shifts: 1 << 20 is 1048576 characters and 20 << 20 is twenty times that.
// The slot number selects the handler: 1 refresh, 2 instrument, 3 customer, 4 upload.
const Hostile hostiles[] = {
    {"customer: every value 1 MB", 3, [] { return everyValueAt(1 << 20); }},
    // A cookie the settings file can hold, so that the record is taken and its values shown.
    {"customer: every value but the cookie 1 MB", 3,
        [] { return everyValueAt(1 << 20, QStringLiteral("C")); }},
    {"customer: a 20 MB name", 3, [] { return customerNamed(QString(20 << 20, u'x')); }},
    {"customer: 100,000 levels of nesting", 3,
        [] { return QStringLiteral("<r>") + nested(100000) + QStringLiteral("</r>"); }},
    {"customer: record inside 100,000 levels", 3,
        [] {
            return QStringLiteral("<r>") + nested(100000, customerNamed(QStringLiteral("И")))
                + QStringLiteral("</r>");
        }},
    {"customer: error text of 1 MB", 3,
        [] {
            return QStringLiteral("<r><error>") + QString(1 << 20, u'e') + QStringLiteral("</error></r>");
        }},
    {"customer: 20,000 unknown elements", 3, [] { return unknownElements(20000, 1000); }},
    {"customer: 20 MB that is not XML", 3, [] { return QString(20 << 20, u'<'); }},
    {"refresh: 100,000 levels of nesting", 1,
        [] {
            // A known element follows the deep nest, so the reader has to come back up through all
            // the levels to reach it.
            return QStringLiteral("<r>") + nested(100000) + QStringLiteral("<drCheckSum>1</drCheckSum></r>");
        }},
    {"refresh: error text of 1 MB", 1,
        [] {
            return QStringLiteral("<r><error>") + QString(1 << 20, u'e') + QStringLiteral("</error></r>");
        }},
    {"refresh: checksum of 1 MB", 1,
        [] {
            return QStringLiteral("<r><drCheckSum>") + QString(1 << 20, u'c')
                + QStringLiteral("</drCheckSum></r>");
        }},
    {"refresh: rates of 1 MB", 1,
        [] {
            // arg() replaces all four places marked %1, so the reply carries about four million
            // digits.
            const QString big(1 << 20, u'9');
            return QStringLiteral("<r><currPars bid='%1' ask='%1'>USD/RUR</currPars>"
                                  "<currPars bid='%1' ask='%1'>EUR/USD</currPars></r>")
                .arg(big);
        }},
    {"refresh: 20 MB of unknown elements", 1, [] { return unknownElements(20000, 1000); }},
    {"refresh: 20 MB cut off", 1, [] { return unknownElements(20000, 1000).chopped(3); }},
    {"refresh: 5,000 error elements", 1, [] { return errors(5000); }},
    {"refresh: data rows quoting the lost-session marker", 1, quotedMarker},
    {"instrument: 5,000 error elements", 2, [] { return errors(5000); }},
    {"customer: 5,000 error elements", 3, [] { return errors(5000); }},
    {"upload: 5,000 error elements", 4, [] { return errors(5000); }},
};

} // namespace

using HostileReplyTest = FormTest;

TEST_F(HostileReplyTest, HandledWithinAMomentWithBoundedTextsAndPollingGoesOn)
{
    for (const Hostile &h : hostiles) {
        SCOPED_TRACE(h.name);
        // Sets the form up anew for each entry, so that texts, boxes or a sign-out left by one
        // reply cannot affect the next.
        SetUp();
        f().FormCreate();
        f().debugTab->show(); // the refresh replies go to the memo too
        // Drops what the start of the form may have shown, so the count below covers this reply
        // alone.
        dialogs.messages.clear();
        f().cookie->setText(QStringLiteral("K"));
        f().Edit_Email->setText(QStringLiteral("ivan@merko.example"));
        // The file and the control above hold the same e-mail and cookie, so a wrong sign-out
        // shows up in either of them.
        const QByteArray ini("ivan@merko.example\r\nK\r\n");
        writeIni(ini);
        // Built before the time is taken, so the cost of making a huge text is not charged to the
        // handler.
        const QString reply = h.reply();

        // The processor's own time on this thread, so a loaded machine does not count.
        const qint64 cpuBefore = threadCpuMs();
        handOver(h.slot, reply);
        const qint64 ms = threadCpuMs() - cpuBefore;
        EXPECT_LT(ms, 2000) << "the GUI thread was busy for " << ms << " ms";

        // The 200 leaves room for the wording a box puts around a value that was cut to
        // displayCap.
        for (const QString &m : dialogs.messages + dialogs.questions)
            EXPECT_LE(m.size(), displayCap + 200);
        for (auto it = f().controls().cbegin(); it != f().controls().cend(); ++it) {
            // The memo may hold its kept text plus the mark and one line break. The cookie must be
            // sent back unchanged, so it is bounded by the reply itself, and the other controls
            // are held to displayCap.
            const qsizetype bound = it.key() == u"Memo1" ? Memo::keptChars + Memo::cutMark.size() + 1
                : it.key() == u"cookie"                  ? reply.size() // sent back, never shown
                                                         : displayCap;
            EXPECT_LE(it.value()->text().size(), bound) << it.key().toStdString();
        }
        EXPECT_LE(dialogs.messages.size(), 1) << "one box for the reply, however many elements it holds";
        // The reply buffers must be empty once handled, or a reply of 20 MB would stay in memory.
        for (const QByteArray *slot :
            {&f().session.ajax1, &f().session.ajax2, &f().session.ajax3, &f().session.ajax4})
            EXPECT_TRUE(slot->isEmpty());
        if (h.slot == 1) { // no customer record in it: only the service's own marker signs out
            EXPECT_EQ(f().cookie->text(), QStringLiteral("K"));
            EXPECT_EQ(iniBytes(), ini);
        }

        // Compares with the count just before the tick, because earlier steps may have posted as
        // well.
        const qsizetype before = transport->posted().size();
        f().Timer1Timer();
        settle();
        EXPECT_EQ(transport->posted().size(), before + 1) << "the next tick polls";
    }
}

TEST(MemoTest, KeepsTheLatestPartBehindAMark)
{
    Memo memo(QStringLiteral("Memo1"));
    memo.append(QStringLiteral("first"));
    memo.append(QStringLiteral("second"));
    EXPECT_EQ(memo.text(), QStringLiteral("first\nsecond"));

    // Ten chunks of a third each come to more than three times what the memo keeps, so it has to
    // cut repeatedly. That is what could pile up marks.
    const QString chunk = QString(Memo::keptChars / 3, u'a');
    for (int i = 0; i < 10; ++i)
        memo.append(chunk + QString::number(i));
    memo.append(QStringLiteral("last"));
    EXPECT_TRUE(memo.text().startsWith(Memo::cutMark + u'\n'));
    EXPECT_EQ(memo.text().count(Memo::cutMark), 1) << "one mark, however often it was cut";
    // The newest lines survive whole; the cut takes text from the front.
    EXPECT_TRUE(memo.text().endsWith(chunk + QStringLiteral("9\nlast")));
    EXPECT_LE(memo.text().size(), Memo::keptChars + Memo::cutMark.size() + 1);
    EXPECT_FALSE(memo.text().contains(QStringLiteral("second")));

    // One line longer than the whole memo keeps its end.
    memo.append(QString(Memo::keptChars, u'b') + QStringLiteral("end"));
    EXPECT_TRUE(memo.text().endsWith(QStringLiteral("bend")));
    EXPECT_LE(memo.text().size(), Memo::keptChars + Memo::cutMark.size() + 1);
}

TEST(DisplayTextTest, CutsLongValuesWithAnEllipsis)
{
    EXPECT_EQ(displayText(QStringLiteral("Иванов")), QStringLiteral("Иванов"));
    const QString exact(displayCap, u'x');
    EXPECT_EQ(displayText(exact), exact);
    // One character over the limit: the ellipsis counts towards displayCap, so the result is no
    // longer than an uncut text of the full length.
    const QString cut = displayText(exact + u'y');
    EXPECT_EQ(cut.size(), displayCap);
    EXPECT_TRUE(cut.endsWith(QChar(0x2026)));
    // A pair of surrogates is never split.
    const QString emoji
        = QString(displayCap - 2, u'x') + QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("zz");
    // The pair sits at positions displayCap - 2 and displayCap - 1. Keeping displayCap - 1
    // characters and adding the ellipsis would leave the first half alone, so the character before
    // the ellipsis is checked.
    EXPECT_FALSE(displayText(emoji).at(displayText(emoji).size() - 2).isHighSurrogate());
}
