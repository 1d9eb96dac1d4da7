#include "support.h"

#include "sync/change_notices.h"
#include "window/preferences.h"

using namespace merko;
using namespace merko::test;

// Change notices: a section that comes again is compared with the rows it had by their ids,
// and each change that matters to the investor is one call of the platform's notify. The first
// rebuild after start or a session reset, the investor's own deletions and merges, sections a
// malformed element cut short and a switched-off preference tell nothing.

namespace {

QString trans(
    const char *list, int id, int confirm, const char *str1 = "+100.00 RUR", const char *str2 = "Пополнение")
{
    return QStringLiteral(
        "<%1 sum='1' curr='3' confirm='%2' str1='%3' str2='%4' str3='со счёта' str4=''>%5</%1>")
        .arg(QLatin1String(list))
        .arg(confirm)
        .arg(QString::fromUtf8(str1), QString::fromUtf8(str2))
        .arg(id);
}
QString history(int id, int confirm) { return trans("trans", id, confirm); }
QString approval(int id, int confirm = 0)
{
    return trans("admTrans", id, confirm, "+5 000.00 USD", "Пополнение");
}

// A holding of `kvit` in `state`, the instrument in `status`.
QString holding(int id, int kvit, int status, int state, const char *line5 = "")
{
    return QStringLiteral("<portfel kusSum='1000.00' dr_id='%1' drCompID='7' aggType='1' drStatus='%2' "
                          "drType='0' kusStatus='%3' str1='1 000.00 RUR' str2='' str3='' str4='' "
                          "str5='%4'>%5</portfel>")
        .arg(kvit)
        .arg(status)
        .arg(state)
        .arg(QString::fromUtf8(line5))
        .arg(id);
}

QString message(int id, const char *author, const char *topic = "Выплата дохода",
    const char *text = "Выплачен доход за ноябрь.")
{
    return QStringLiteral(
        "<forum for_id='%1' forCode='1' str1='сообщение №%1' str2='%2' str3='%3'>%4</forum>")
        .arg(id)
        .arg(QString::fromUtf8(author), QString::fromUtf8(topic), QString::fromUtf8(text));
}

// An emptied section: its closing tag in a comment, as the service sends it.
QString none(const char *items) { return QStringLiteral("<!--</%1>-->").arg(QLatin1String(items)); }

const char *const bread = "ООО «Северный хлеб» (KVIT №51)";

} // namespace

class ChangeNoticesTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        createSignedIn();
    }
    void refresh(const QString &elements) { handOver(1, reply(elements)); }
    // Signed in again after the session was reset (a customer record is not needed here).
    void signIn(const char *custId = "1234")
    {
        f().cookie->setText(QStringLiteral("K"));
        f().custID->setText(QString::fromUtf8(custId));
    }
    QStringList notices() const { return platform.notices; }
};

TEST_F(ChangeNoticesTest, PairsOfRepliesTellEachChangeOnce)
{
    // A held instrument for the feed's cases.
    const QString held = holding(90, 51, 2, 1);
    struct Case
    {
        const char *what;
        QString first, second;
        QStringList told;
    };
    const Case cases[] = {
        {"pending transaction approved", history(5016, 0) + history(5015, 1),
            history(5016, 1) + history(5015, 1),
            lines({"Транзакция №5016 подтверждена | +100.00 RUR · Пополнение"})},
        {"pending transaction processed otherwise", history(5016, 0), history(5016, 2),
            lines({"Транзакция №5016 обработана | +100.00 RUR · Пополнение"})},
        {"pending transaction gone", history(5016, 0) + history(5015, 1), history(5015, 1),
            lines({"Транзакция №5016 удалена | +100.00 RUR · Пополнение"})},
        {"the last pending transaction gone, the history empty", history(5016, 0), none("trans"),
            lines({"Транзакция №5016 удалена | +100.00 RUR · Пополнение"})},
        {"a confirmed transaction leaving the history is no news", history(5015, 1), history(5014, 1), {}},
        {"a new pending transaction is the investor's own request", history(5015, 1),
            history(5016, 0) + history(5015, 1), {}},
        {"the same rows in another order", history(1, 0) + history(2, 1), history(2, 1) + history(1, 0), {}},
        {"purchase order filled", holding(77, 66, 1, 1), holding(77, 66, 2, 1),
            lines({"Заявка №77 исполнена | KVIT №66 · 1 000.00 RUR"})},
        {"purchase order cancelled", holding(77, 66, 1, 1) + held, held,
            lines({"Заявка №77 отменена | KVIT №66 · 1 000.00 RUR"})},
        {"holding sold", holding(78, 58, 2, 1), none("portfel"),
            lines({"Доля №78 продана | KVIT №58 · 1 000.00 RUR"})},
        {"holding waits for its profit", holding(78, 58, 2, 1),
            holding(78, 58, 2, 2, "Ожидает выплату дохода 01.02.2026"),
            lines({"Доля №78: состояние изменилось | KVIT №58 · Ожидает выплату дохода 01.02.2026"})},
        {"a share paid out in full leaves quietly", holding(79, 58, 5, 3), none("portfel"), {}},
        {"a new holding is the investor's own purchase", held, held + holding(80, 73, 1, 1), {}},
        {"new feed message about a held instrument", held + message(102, "Сервис MERKO"),
            message(103, bread) + message(102, "Сервис MERKO"),
            lines({"Новое сообщение: ООО «Северный хлеб» (KVIT №51) | Выплата дохода · Выплачен доход за "
                   "ноябрь."})},
        {"new feed message about another instrument", held + message(102, "Сервис MERKO"),
            message(105, "АО «ТехноЛизинг Урал» (KVIT №58)") + message(102, "Сервис MERKO"), {}},
        {"new service message", held + message(102, "Сервис MERKO"),
            message(104, "Сервис MERKO", "KVIT №510 и №5") + message(102, "Сервис MERKO"), {}},
        {"a feed message seen before is no news", held + message(103, bread), message(103, bread), {}},
        {"new transaction waiting for approval", approval(6001), approval(6002) + approval(6001),
            lines({"Транзакция №6002 ждёт одобрения | +5 000.00 USD · Пополнение · со счёта"})},
        {"an approved transaction leaves the approval list", approval(6001) + approval(6002), approval(6002),
            {}},
        {"the approval list emptied by its checksum alone", approval(6001),
            QStringLiteral("<admTransCheckSum>a2</admTransCheckSum>"), {}},
        {"a reply without the section leaves it be", history(5016, 0),
            QStringLiteral("<transCheckSum>t</transCheckSum>"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        f().exitBTClick(); // a fresh session each case
        signIn();
        refresh(c.first);
        ASSERT_EQ(notices(), QStringList()) << "the first load tells nothing";
        refresh(c.second);
        EXPECT_EQ(notices(), c.told);
        platform.notices.clear();
    }
}

TEST_F(ChangeNoticesTest, NothingForTheFirstLoadOrAfterASessionReset)
{
    refresh(history(5016, 0) + approval(6001) + holding(77, 66, 1, 1));
    EXPECT_EQ(notices(), QStringList());

    // Signed out and in again (maybe as somebody else): the lists come again whole, which is
    // no change to announce, whatever they hold.
    f().exitBTClick();
    signIn("1300");
    refresh(history(5016, 1) + approval(6002) + none("portfel"));
    EXPECT_EQ(notices(), QStringList());

    // The service forgets the session within a reply: the rows of that reply are a first load.
    refresh(QStringLiteral("<error>#mobAppNoAuth</error>") + history(5016, 0));
    EXPECT_EQ(notices(), QStringList());
    signIn();

    // From then on changes are told again.
    refresh(history(5016, 1));
    EXPECT_EQ(notices(), lines({"Транзакция №5016 подтверждена | +100.00 RUR · Пополнение"}));
}

TEST_F(ChangeNoticesTest, SwitchedOffTellsNothingAndTheChoiceIsRemembered)
{
    refresh(history(5016, 0) + history(5017, 0));
    EXPECT_TRUE(f().notifySwitch->isChecked()) << "on unless the user turned them off";

    f().notifySwitch->setChecked(false);
    f().notifySwitchClick();
    EXPECT_FALSE(Preferences::load(QDir(dir.path())).notifications);
    refresh(history(5016, 1) + history(5017, 0));
    EXPECT_EQ(notices(), QStringList());

    // What happened while they were off is not told later.
    f().notifySwitch->setChecked(true);
    f().notifySwitchClick();
    refresh(history(5016, 1) + history(5017, 1));
    EXPECT_EQ(notices(), lines({"Транзакция №5017 подтверждена | +100.00 RUR · Пополнение"}));

    // The next start reads the choice.
    f().notifySwitch->setChecked(false);
    f().notifySwitchClick();
    form = std::make_unique<TForm1>(form->env());
    form->FormCreate();
    EXPECT_FALSE(form->notifySwitch->isChecked());
    EXPECT_FALSE(form->preferences.notifications);
}

TEST_F(ChangeNoticesTest, TheInvestorsOwnDeletionAndMergeAreNoNews)
{
    refresh(history(5016, 0) + history(5017, 0) + holding(77, 66, 2, 1) + holding(78, 66, 2, 1));

    dialogs.answers = {true};
    transport->answer(QStringLiteral("<r><done>Транзакция №5016 удалена.</done></r>"));
    f().delTransBTClick(5016);
    ASSERT_EQ(f().transLB->count(), 0);
    refresh(history(5017, 1));
    EXPECT_EQ(notices(), lines({"Транзакция №5017 подтверждена | +100.00 RUR · Пополнение"}))
        << "the deleted one is the investor's doing; the other one's approval is still news";
    platform.notices.clear();

    dialogs.answers = {true};
    transport->answer(QStringLiteral("<r><done>Доли объединены.</done></r>"));
    f().goUnionBTClick();
    ASSERT_EQ(f().portfelLB->count(), 0);
    refresh(holding(79, 66, 2, 1));
    EXPECT_EQ(notices(), QStringList());
}

TEST_F(ChangeNoticesTest, ASectionCutShortByAMalformedElementWaitsForItsWholeRebuild)
{
    refresh(history(5016, 0) + history(5017, 0) + approval(6001));
    dialogs.messages.clear();

    // The walk stops at the second history row: the history is not compared (5017 would look
    // gone), the approval list that came whole before it is.
    refresh(approval(6002) + approval(6001) + history(5016, 1)
        + QStringLiteral("<trans sum='1' curr='3' confirm='x' str1='' str2='' str3='' str4=''>5017</trans>"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(notices(), lines({"Транзакция №6002 ждёт одобрения | +5 000.00 USD · Пополнение · со счёта"}));
    platform.notices.clear();

    // The next whole history is compared with the last whole one.
    refresh(history(5016, 1) + history(5017, 0));
    EXPECT_EQ(notices(), lines({"Транзакция №5016 подтверждена | +100.00 RUR · Пополнение"}));
}

TEST_F(ChangeNoticesTest, ManyChangesAtOnceEndInOneSummary)
{
    QString pending, approved;
    for (int id = 1; id <= 20; ++id) {
        pending += history(id, 0);
        approved += history(id, 1);
    }
    refresh(pending);
    refresh(approved);
    ASSERT_EQ(notices().size(), ChangeNotices::maxPerReply);
    EXPECT_EQ(notices().first(), u8("Транзакция №1 подтверждена | +100.00 RUR · Пополнение"));
    EXPECT_EQ(notices().last(), u8("Ещё изменений: 13 | Они видны в портфеле, истории и ленте."));
}
