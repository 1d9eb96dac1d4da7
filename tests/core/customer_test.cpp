/*
 * Hands customer replies to the form and checks what reaches the fields, the session, the settings
 * file, the dialogs and the poll timer. A builder makes a complete record and lets a test replace
 * or drop single attributes, so each test names just what it varies. The settings file has two
 * lines ending in CR LF, the e-mail from the sign-in field and the cookie, and it is compared as
 * bytes because it decides which session a restart would pick up. An empty ajax3 shows that the
 * reply's slot is free again.
 */
#include "session/customer_record.h"
#include "support.h"
#include "window/settings_file.h"

#include <QRegularExpression>

using namespace merko;
using namespace merko::test;

namespace {

// A whole record; `extra` replaces or adds attributes.
QString record(const QString &extra = {}, const QString &name = QStringLiteral("Иванов Иван"))
{
    // The version here must equal the client's own, or every test using the plain record would
    // also meet the update question.
    QString attrs = QStringLiteral(
        "cookie='C0OK' appMerkoSRVver='1.191' email='ivan@merko.example' custID='77' compID='1234' "
        "fioLat='Ivanov Ivan' birthday='1980-05-01' company_name='ООО Ромашка' rating1='A' rating2='B' "
        "compStatus='1' cust_status='2' lang='ru' adm='0' bandays='0' privatebiz='0' cukVG='v' "
        "access_rights='r' custphone='+79001234567' citizenship='643' passport_id='4500 123456' "
        "passport_issued='ОВД' cus_tin='7700' snils='123' statusTXT='Аккредитован' statCurr='3' "
        "timeOffset='3' wmPurseUSD='Z1' wmPurseEUR='E1' wmPurseRUR='R1' escrowCardRUR='1111' "
        "escrowCardRUR_2='2222' invMailStop='0' selfEmployed='1' passScan='0' custCheckSum='cs9' "
        "countryNdfl='13' countryNalog='0'");
    // Later attributes of the same name win when we rebuild the list.
    QMap<QString, QString> map;
    // Kept beside the map because QMap sorts by key. A replaced attribute stays at its original
    // place and a new one goes to the end, so the record keeps a stable order.
    QStringList order;
    const auto take = [&](const QString &list) {
        // A value runs up to the next apostrophe and so cannot contain one. Character references
        // such as &#10; are copied as they stand and are decoded only when the form parses the
        // reply.
        static const QRegularExpression re(QStringLiteral("(\\w+)='([^']*)'"));
        for (auto it = re.globalMatch(list); it.hasNext();) {
            const auto m = it.next();
            if (!map.contains(m.captured(1)))
                order << m.captured(1);
            map[m.captured(1)] = m.captured(2);
        }
    };
    take(attrs);
    take(extra);
    QString out;
    // The marker value @drop leaves the attribute out altogether, which is a different case from
    // an empty value.
    for (const QString &k : order)
        if (map[k] != QStringLiteral("@drop"))
            out += k + QStringLiteral("='") + map[k] + QStringLiteral("' ");
    // The full name is the element's text, not an attribute, hence its own parameter.
    return QStringLiteral("<r><customer ") + out + u'>' + name + QStringLiteral("</customer></r>");
}

} // namespace

// Fixture with a created form that is not signed in, and with small selection lists, as the record
// picks list entries by their tags.
class CustomerTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        f().FormCreate();
        // Differs from the record's e-mail on purpose, so the file's first line shows which of the
        // two was saved.
        f().Edit_Email->setText(QStringLiteral("typed@merko.example"));
        // Label and tag share the number, so the record's statCurr='3' has to end up on the entry
        // c3.
        for (int code : {1, 2, 3})
            f().statCurrCB->addItem({.text = QStringLiteral("c%1").arg(code), .tag = code});
        f().citizenshipCB->addItem({.text = QStringLiteral("Россия"), .tag = 643});
    }
    void customer(const QString &reply) { handOver(3, reply); }
};

TEST_F(CustomerTest, RecordFillsEveryFieldAndSignsIn)
{
    // The code is filled in and the menu opened beforehand, so that clearing the one and closing
    // the other show up as effects of signing in.
    f().Edit_Auth_Code->setText(QStringLiteral("1234"));
    f().leftMenu->open();
    customer(record());
    EXPECT_EQ(f().cookie->text(), QStringLiteral("C0OK"));
    EXPECT_EQ(f().custID->text(), QStringLiteral("77"));
    EXPECT_EQ(f().emailEdit->text(), QStringLiteral("ivan@merko.example"));
    EXPECT_EQ(f().compID_Label->text(), QStringLiteral("1234"));
    // Built from compID, 1234 in the record, and not from custID, which is 77.
    EXPECT_EQ(f().referalEdit->text(), QStringLiteral("https://merko.example?agid=1234"));
    EXPECT_EQ(f().fioEdit->text(), QStringLiteral("Иванов Иван"));
    EXPECT_EQ(f().Poluchatel_RF->text(), QStringLiteral("Иванов Иван"));
    EXPECT_EQ(f().Poluchatel_INO->text(), QStringLiteral("Ivanov Ivan"));
    EXPECT_EQ(f().statusILabel->text(), QStringLiteral("Аккредитован"));
    EXPECT_EQ(f().session.escrowCardRUR_2, QStringLiteral("2222"));
    EXPECT_EQ(f().session.custCheckSum, QStringLiteral("cs9"));
    // The switch is the reverse of its attribute: invMailStop='0' means that mail is not stopped,
    // so it is on.
    EXPECT_TRUE(f().mailNotifySwitch->isChecked());
    EXPECT_TRUE(f().selfEmployedSwitch->isChecked());
    EXPECT_EQ(f().user->text(), QStringLiteral("Иванов Иван (ООО Ромашка)"));
    EXPECT_TRUE(f().exitBT->isVisible());
    EXPECT_FALSE(f().EnterBT->isVisible());
    EXPECT_TRUE(f().Edit_Auth_Code->text().isEmpty());
    EXPECT_FALSE(f().leftMenu->isOpen());
    EXPECT_EQ(f().statCurrCB->selectedText(), QStringLiteral("c3"));
    EXPECT_EQ(f().citizenshipCB->selectedText(), QStringLiteral("Россия"));
    EXPECT_EQ(iniBytes(), QByteArray("typed@merko.example\r\nC0OK\r\n"))
        << "the typed e-mail, not the record's";
    EXPECT_TRUE(f().session.ajax3.isEmpty());
    // A handled record sets a short interval, so the next poll follows soon.
    EXPECT_EQ(f().Timer1->interval(), 100);
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_TRUE(f().Memo1->text().contains(QStringLiteral("C0OK"))) << "the reply goes to the memo always";
}

TEST_F(CustomerTest, AdministratorTest)
{
    struct Case
    {
        const char *email, *adm;
        bool admin;
    } cases[] = {
        {"ivan@merko.example", "0", false},
        {"ivan@merko.example", "1", true},
        {"ivan@merko.example", "", false},
        {"merkodev@merko.example", "0", true},
        {"Team.MerkoDev@merko.example", "0", true},
    };
    // The rows share one form, so a row expecting false after a true one also proves that the
    // button and the tab are hidden again.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.email);
        customer(
            record(QStringLiteral("email='%1' adm='%2'").arg(QLatin1String(c.email), QLatin1String(c.adm))));
        EXPECT_EQ(f().goToAdminBT->isVisible(), c.admin);
        EXPECT_EQ(f().AdminTab->isVisible(), c.admin);
    }
}

TEST_F(CustomerTest, PassportStates)
{
    struct Case
    {
        const char *scan;
        // 0 offers the upload and 2 shows the scan as loaded; the other values tried, 1 and 5,
        // show neither, so an unfamiliar state offers no action.
        bool upload, uploaded;
    } cases[] = {{"0", true, false}, {"1", false, false}, {"2", false, true}, {"5", false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scan);
        customer(record(QStringLiteral("passScan='%1'").arg(QLatin1String(c.scan))));
        EXPECT_EQ(f().pasLoad->isVisible(), c.upload);
        EXPECT_EQ(f().pasLoaded->isVisible(), c.uploaded);
    }
}

TEST_F(CustomerTest, NewerServerVersionOffersTheDownload)
{
    // Just one Yes is scripted; the second question below finds no answer left and counts as No.
    dialogs.answers = {true};
    customer(record(QStringLiteral("appMerkoSRVver='1.2'")));
    ASSERT_EQ(dialogs.questions.size(), 1);
    // The offer depends on the two versions being different, not on the server's being higher,
    // which is why the record without a version asks again further down.
    EXPECT_EQ(dialogs.questions[0],
        QStringLiteral("Вышла новая версия приложения (v1.2). Рекомендуем провести обновление. "
                       "Загрузить обновление? (https://merko.example/MERKO.exe)"));
    EXPECT_EQ(platform.opened, QStringList {QStringLiteral("https://merko.example/MERKO.exe")});

    customer(record(QStringLiteral("appMerkoSRVver='@drop'")));
    EXPECT_EQ(dialogs.questions.size(), 2) << "an empty server version differs too";
    EXPECT_EQ(platform.opened.size(), 1) << "No opens nothing";
}

TEST_F(CustomerTest, MissingCompanyGivesEmptyBrackets)
{
    customer(record(QStringLiteral("company_name='@drop'")));
    EXPECT_EQ(f().user->text(), QStringLiteral("Иванов Иван ()"));
}

TEST_F(CustomerTest, UnknownStatisticsCurrencyKeepsTheSelection)
{
    // Index 1 is the entry with tag 2. The record's 9 matches none of the tags 1 to 3, so the
    // selection must stay where it is instead of being cleared.
    f().statCurrCB->setItemIndex(1);
    customer(record(QStringLiteral("statCurr='9' citizenship='0'")));
    EXPECT_EQ(f().statCurrCB->itemIndex(), 1);
    EXPECT_EQ(f().citizenshipCB->itemIndex(), -1);
}

TEST_F(CustomerTest, RecordAndErrorTogether)
{
    // Puts the error behind the record inside the same root, so one reply carries both.
    const QString reply
        = record().replace(QStringLiteral("</r>"), QStringLiteral("<error>Проверьте профиль</error></r>"));
    customer(reply);
    EXPECT_EQ(f().custID->text(), QStringLiteral("77"));
    EXPECT_EQ(dialogs.messages, QStringList {QStringLiteral("Проверьте профиль")});
    // The record alone closes the menu, as the first test shows; with an error beside it the menu
    // ends up open, and the record is still applied.
    EXPECT_TRUE(f().leftMenu->isOpen());
}

TEST_F(CustomerTest, ReplyWithoutRecordSignsOut)
{
    f().cookie->setText(QStringLiteral("OLD"));
    f().Edit_Email->setText(QStringLiteral("ivan@merko.example"));
    customer(QStringLiteral("<r><error>Сессия не найдена</error></r>"));
    EXPECT_TRUE(f().cookie->text().isEmpty());
    EXPECT_EQ(dialogs.messages, QStringList {QStringLiteral("Сессия не найдена")});
    // Signing out keeps the e-mail and leaves the cookie line empty, so the file still has its two
    // lines.
    EXPECT_EQ(iniBytes(), QByteArray("ivan@merko.example\r\n\r\n"));
    EXPECT_EQ(f().Timer1->interval(), 100);
    EXPECT_TRUE(f().session.ajax3.isEmpty());
}

TEST_F(CustomerTest, ParseFailureAndEmptyDocument)
{
    // Three different failures follow: text that does not parse, a reply too short to be looked
    // at, and a document that parses but has no children. Only the last one sets the timer to 100.
    customer(QStringLiteral("<r><customer>"));
    EXPECT_EQ(dialogs.messages, QStringList {QStringLiteral("Auth PIN parse Error!")});
    EXPECT_TRUE(f().leftMenu->isOpen());
    EXPECT_TRUE(f().session.ajax3.isEmpty());
    EXPECT_EQ(f().Timer1->interval(), 1000) << "the timer is not re-armed";

    // Clears the traces of the first failure, so that the silence of the next one can be seen.
    dialogs.messages.clear();
    f().leftMenu->close();
    customer(QStringLiteral("x"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "a one-character reply is dropped silently";

    customer(QStringLiteral("<r/>"));
    EXPECT_EQ(dialogs.messages, QStringList {QStringLiteral("Error! Server return empty data (2)")});
    EXPECT_EQ(f().Timer1->interval(), 100);
}

TEST_F(CustomerTest, MalformedNumberIsReportedAndTheSlotFreed)
{
    // The cookie and custID are applied before the conversion of "two" fails. That is why the file
    // is expected to hold the new cookie although the record was not finished.
    customer(record(QStringLiteral("passScan='two'")));
    EXPECT_EQ(f().custID->text(), QStringLiteral("77")) << "keys before the bad one stay";
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("passScan")));
    EXPECT_TRUE(f().session.ajax3.isEmpty());
    EXPECT_EQ(iniBytes(), QByteArray("typed@merko.example\r\nC0OK\r\n"))
        << "the window goes on with the record's cookie, and so does the file";
}

// Wherever the client could be killed while a record is applied (a box, a prompt, a record that
// stops half-way), the file holds the session it had or the one the window now uses, never an
// empty one.
TEST_F(CustomerTest, SettingsFileHoldsTheOldOrTheNewSessionAtEveryPause)
{
    struct Case
    {
        const char *name;
        QString reply;
        QByteArray finalIni;
    } cases[] = {
        {"version prompt", record(QStringLiteral("appMerkoSRVver='1.2'")), "typed@merko.example\r\nC0OK\r\n"},
        {"error box before the record",
            record().replace(QStringLiteral("<r>"), QStringLiteral("<r><error>Внимание</error>")),
            "typed@merko.example\r\nC0OK\r\n"},
        {"record stopping at a bad number", record(QStringLiteral("invMailStop='x'")),
            "typed@merko.example\r\nC0OK\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // File and window start with the same old session, so that at each pause the cookie line
        // can be recognised as the old or the new one.
        writeIni("typed@merko.example\r\nOLD\r\n");
        f().cookie->setText(QStringLiteral("OLD"));
        QStringList seen;
        // Runs while a box or a question is up and reads the file as a restart at that moment
        // would. The second line is the cookie; trimming removes the CR that splitting at LF
        // leaves behind.
        const auto look = [&] {
            const QByteArray cookieLine = iniBytes().split('\n').value(1).trimmed();
            seen << QString::fromLatin1(cookieLine);
            // OLD is accepted at every pause, but a new value only if the window already uses it,
            // so the file must not run ahead of the window.
            EXPECT_TRUE(cookieLine == "OLD" || QString::fromLatin1(cookieLine) == f().cookie->text())
                << cookieLine.constData();
        };
        dialogs.duringMessage = look;
        dialogs.duringConfirm = look;
        customer(c.reply);
        // The hooks refer to this round's local variables, so they must be gone before the round
        // ends.
        dialogs.duringMessage = nullptr;
        dialogs.duringConfirm = nullptr;
        // Without a pause the checks inside the hook would never run and the case would pass
        // without testing anything.
        EXPECT_FALSE(seen.isEmpty()) << "the case pauses at least once";
        // A missing cookie line also reads as empty, so this covers a truncated file as well as a
        // blank value.
        EXPECT_FALSE(seen.contains(QString())) << seen.join(u',').toStdString();
        EXPECT_EQ(iniBytes(), c.finalIni);
    }
}

TEST_F(CustomerTest, CookieTheFileCannotHoldRefusesTheRecordAndKeepsTheFile)
{
    // XML turns a literal line break in an attribute into a space, so references are needed to get
    // a real one into the cookie. Written to the file, it would start an extra line in a format
    // that goes by line position. The last value is one byte over the limit.
    const QString cookies[] = {
        QStringLiteral("COOK&#13;&#10;INJECTED"), QStringLiteral("COOK&#10;INJECTED"),
        QStringLiteral("COOK&#xD;INJECTED"),
        QString(SettingsFile::maxValueBytes + 1, u'c'), // the next start would not read the file
    };
    for (const QString &cookie : cookies) {
        SCOPED_TRACE(cookie.left(40).toStdString());
        writeIni("typed@merko.example\r\nOLD\r\n");
        f().cookie->setText(QStringLiteral("OLD"));
        // Differs from the record's 77, which shows that the refusal comes before any field is
        // filled, unlike a bad number, which stops the record half-way.
        f().custID->setText(QStringLiteral("5"));
        dialogs.messages.clear();
        customer(record(QStringLiteral("cookie='%1'").arg(cookie)));
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages[0].startsWith(
            QStringLiteral("Сервер прислал данные клиента, которые не удалось прочитать: ")));
        EXPECT_EQ(iniBytes(), QByteArray("typed@merko.example\r\nOLD\r\n"));
        EXPECT_EQ(f().cookie->text(), QStringLiteral("OLD")) << "the window keeps its session too";
        EXPECT_EQ(f().custID->text(), QStringLiteral("5"));
        EXPECT_TRUE(f().session.ajax3.isEmpty());
    }

    // The e-mail line is the sign-in field's text; it cannot take a line break either.
    f().Edit_Email->setText(QStringLiteral("typed@merko.example\nX"));
    dialogs.messages.clear();
    customer(record());
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("e-mail")));
    // Still the content written in the last round of the loop, as the refused record did not touch
    // it.
    EXPECT_EQ(iniBytes(), QByteArray("typed@merko.example\r\nOLD\r\n"));
}

TEST_F(CustomerTest, SettingsWriteFailureIsReported)
{
    // A directory with the file's name makes the write fail without relying on permissions, which
    // would not stop a privileged user.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("merko.ini")));
    customer(record());
    ASSERT_FALSE(dialogs.messages.isEmpty());
    EXPECT_TRUE(dialogs.messages.last().contains(QStringLiteral("merko.ini")));
    // The failed write is only reported; the record stays applied and the session goes on in the
    // window.
    EXPECT_EQ(f().custID->text(), QStringLiteral("77"));
}
