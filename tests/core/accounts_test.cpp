/*
 * Feeds scripted refresh replies to a form and checks the account list they leave, both in the
 * rows themselves and through the model roles a view reads. A reply with accounts replaces the
 * rows, so a row is looked up again after it. One table of amounts runs under two locales. The
 * last test carries rows on into the deposit, withdrawal and conversion handlers.
 */
#include "elements.h"
#include "support.h"

using namespace merko;
using namespace merko::test;

// The money accounts: one row per "acc" element carrying the account's code, amount and
// abbreviation, the four totals, and the buttons of a row that could not be read whole.

namespace {

struct ReadyCase
{
    const char *accReady;
    float expected;
};

// The amount is read with either decimal separator and with spaces, whatever the user's locale.
const ReadyCase readyCases[] = {
    {"1 182 000,50", 1182000.5f},
    {"1 182 000.50", 1182000.5f},
    {"0", 0.0f},
    {"0,00", 0.0f},
    {"1000.10", 1000.10f}, // held in single precision: 1000.0999755859375
    {"1000,10", 1000.10f},
    {"-12.5", -12.5f},
};

} // namespace

class AccountsTest : public FormTest
{
protected:
    using FormTest::FormTest;
    void SetUp() override
    {
        FormTest::SetUp();
        f().FormCreate();
    }
    void refresh(const QString &text) { handOver(1, text); }

    void checkReadyCases()
    {
        // All cases go into the same form, so the count of one also shows that a new reply
        // replaces the last row instead of adding to it. Messages are cleared first, which ties an
        // unexpected one to its case.
        for (const ReadyCase &c : readyCases) {
            SCOPED_TRACE(c.accReady);
            dialogs.messages.clear();
            refresh(reply(accElement(3, "RUR", c.accReady)));
            EXPECT_EQ(dialogs.messages, QStringList());
            ASSERT_EQ(f().accLB->count(), 1);
            const AccountRow &row = f().accLB->row(0);
            EXPECT_EQ(row.ready, c.expected);
            EXPECT_EQ(row.currency, 3);
            EXPECT_EQ(row.abbreviation, QStringLiteral("RUR"));
        }
    }
};

// Repeats the amounts under a locale whose decimal separator is the comma, where a parser that
// followed the locale would stumble over the point in 1000.10.
class CommaLocaleAccountsTest : public AccountsTest
{
protected:
    CommaLocaleAccountsTest() : AccountsTest(QLocale(QLocale::Russian, QLocale::Russia)) { }
};

TEST_F(AccountsTest, AmountReadWithSpacesAndEitherSeparator) { checkReadyCases(); }

TEST_F(CommaLocaleAccountsTest, AmountReadWithSpacesAndEitherSeparator) { checkReadyCases(); }

TEST_F(AccountsTest, SingleHoldsTheAmountAsTheOperationsCompareIt)
{
    // Widening to double shows which value is stored: the single nearest to 1000.10 is
    // 1000.0999755859375, and a row that kept a double would fail here.
    refresh(reply(accElement(1, "USD", "1000.10")));
    EXPECT_EQ(double(f().accLB->row(0).ready), 1000.0999755859375);
    // The role the view hands to the buttons carries the same single-precision value.
    const QModelIndex index = f().accLB->model()->index(0, 0);
    // The role number is found by its name, so the test does not depend on how the model numbers
    // its roles.
    const int readyRole = f().accLB->model()->roleNames().key("ready");
    EXPECT_EQ(f().accLB->model()->data(index, readyRole).value<float>(), 1000.10f);
}

TEST_F(AccountsTest, ThreeAccountsInReplyOrderWithTheirLinesAndTotals)
{
    // The currencies come as 3, 1, 2, so rows sorted by code would fail the checks below.
    refresh(reply(accElement(3, "RUR", "1 182 000,50") + accElement(1, "USD", "2 500,00")
        + accElement(2, "EUR", "1 200,00")
        + QStringLiteral("<readyTotSum>1 555 000 RUR</readyTotSum>"
                         "<balanceTotSum>Остаток: 1 600 000 RUR</balanceTotSum>"
                         "<waitRechTotSum>Ожидается: 0 RUR</waitRechTotSum>"
                         "<blockTotSum>Резерв: 45 000 RUR</blockTotSum>"
                         "<accCheckSum>a1</accCheckSum>")));
    ASSERT_EQ(f().accLB->count(), 3);
    const AccountRow &rur = f().accLB->row(0);
    EXPECT_EQ(rur.currency, 3);
    EXPECT_EQ(f().accLB->row(1).currency, 1);
    EXPECT_EQ(f().accLB->row(2).currency, 2);
    EXPECT_EQ(f().accLB->row(1).abbreviation, QStringLiteral("USD"));
    EXPECT_EQ(f().accLB->row(1).ready, 2500.0f);
    EXPECT_EQ(rur.line1, QStringLiteral("1 182 000,50 RUR"));
    EXPECT_EQ(rur.line2, QStringLiteral("Доступно"));
    EXPECT_EQ(rur.line3, QStringLiteral("Остаток: 1"));
    EXPECT_EQ(rur.line4, QStringLiteral("Ожидается: 2"));
    EXPECT_EQ(rur.line5, QStringLiteral("Резерв: 3"));
    EXPECT_EQ(f().readyTotal->text(), QStringLiteral("1 555 000 RUR"));
    EXPECT_EQ(f().balanceTot->text(), QStringLiteral("Остаток: 1 600 000 RUR"));
    EXPECT_EQ(f().waitRechTot->text(), QStringLiteral("Ожидается: 0 RUR"));
    EXPECT_EQ(f().blockTot->text(), QStringLiteral("Резерв: 45 000 RUR"));
    EXPECT_EQ(f().accLB->tagString(), QStringLiteral("a1"));

    // A reply with the header total only changes that label and leaves the rows.
    refresh(reply(QStringLiteral("<readyTotSum>7 RUR</readyTotSum>")));
    EXPECT_EQ(f().readyTotal->text(), QStringLiteral("7 RUR"));
    EXPECT_EQ(f().balanceTot->text(), QStringLiteral("Остаток: 1 600 000 RUR"));
    EXPECT_EQ(f().accLB->count(), 3);

    // The next accounts section replaces the rows whole.
    refresh(reply(accElement(1, "USD", "5")));
    ASSERT_EQ(f().accLB->count(), 1);
    EXPECT_EQ(f().accLB->row(0).ready, 5.0f);
}

// The buttons of a row that could not be read whole do nothing, whichever value was lost; the
// buttons of a whole row open their windows with the amount exactly.
TEST_F(AccountsTest, ButtonsOfAnUnreadableRowDoNothing)
{
    // The customer is the same for all rows, so whether a window opens depends on the row alone.
    f().custID->setText(QStringLiteral("1"));
    f().cust_status->setText(QStringLiteral("1"));
    using Handler = void (TForm1::*)(int, float, const QString &, const QString &);
    const std::pair<const char *, Handler> buttons[] = {{"deposit", &TForm1::inBTClick},
        {"withdrawal", &TForm1::outBTClick}, {"conversion", &TForm1::convBTClick}};
    // The first row loses its currency and the second its amount: floating-point parsers commonly
    // accept nan, yet here it counts as unreadable.
    const std::pair<const char *, bool> rows[] = {
        {"<acc accCurr='x' accCurrTxt='RUR' accReady='100'>Рубль</acc>", false},
        {"<acc accCurr='3' accCurrTxt='RUR' accReady='nan'>Рубль</acc>", false},
        {"<acc accCurr='3' accCurrTxt='RUR' accReady='1 182 000,50'>Рубль</acc>", true},
    };
    for (const auto &[element, whole] : rows) {
        for (const auto &[name, handler] : buttons) {
            SCOPED_TRACE(std::string(element) + " " + name);
            f().Cancel_in_out_BTClick();
            // No row here amounts to -1 cents, so the exact amount checked below must come from
            // this press and not from an earlier one.
            f().inputWinEdit->setTagCents(Cents(-1));
            f().Go_in_out_BT->setTagCents(Cents(-1));
            refresh(reply(QString::fromUtf8(element)));
            ASSERT_EQ(f().accLB->count(), 1);
            const AccountRow &row = f().accLB->row(0);
            EXPECT_EQ(row.actionsEnabled, whole);
            const QModelIndex index = f().accLB->model()->index(0, 0);
            const int role = f().accLB->model()->roleNames().key("actionsEnabled");
            EXPECT_EQ(f().accLB->model()->data(index, role).toBool(), whole) << "the view greys by this role";
            (f().*handler)(row.currency, row.ready, row.abbreviation, row.readyText);
            EXPECT_EQ(f().winTab->isVisible(), whole);
            if (whole) {
                // Conversion keeps the amount on inputWinEdit, deposit and withdrawal on
                // Go_in_out_BT.
                const Control *carrier
                    = handler == &TForm1::convBTClick ? f().inputWinEdit : f().Go_in_out_BT;
                // 1 182 000,50 is 118200050 cents. Singles of that size are 8 apart, so a float
                // count of cents would give 118200048; this check needs the amount carried exactly
                // beside the float tag.
                EXPECT_EQ(carrier->tagCents(), Cents(118200050));
                EXPECT_EQ(carrier->tagFloat(), 1182000.5f) << "the float tag as the row keeps it";
            }
            f().cancelBTinputWinClick();
        }
    }
}
