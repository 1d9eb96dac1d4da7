/*
 * Exports four lists of a signed-in form and compares the bytes on disk with literals. SetUp hands
 * the form one XML reply, then saved() sets the path the platform will return, runs exportCsv and
 * reads the file back. The test platform records the file names offered, and the test dialogs
 * record notices and error boxes, so a case covers the file, the name and what the user was told.
 * A cleared path plays the cancelled save, and a path in a folder that does not exist plays the
 * failed write.
 */
#include "support.h"

#include <QFile>

using namespace merko;
using namespace merko::test;

// The lists saved as CSV files: each file compared whole for a small fixture.

namespace {

// Amounts arrive in several spellings on purpose: '1000.5', '1 000,50' and '5000' must come out as
// 1000,50, 1000,50 and 5000,00. The texts hold a semicolon, quotes, blanks at the edges and
// leading '=' and '-', which the writer has to treat specially.
const char *fixture
    = "<r><trans sum='-200' curr='3' confirm='0' str1='-200.00 RUR' str2='Вывод; на карту' "
      "str3='«кавычки» и \"кавычки\"' str4='12.12.2026 10:00'>41</trans>"
      "<trans sum='1000.5' curr='1' confirm='1' str1='+1 000.50 USD' str2='Пополнение' str3='' "
      "str4=''>40</trans>"
      "<admTrans sum='5000' curr='2' confirm='0' str1='+5 000.00 EUR' "
      "str2='=HYPERLINK(\"http://x.example\")' "
      "str3='-2+3+cmd|x' "
      "str4='Инвестор: Иванов И. И.'>12</admTrans>"
      "<portfel kusSum='1 000,50' dr_id='51' drCompID='7' aggType='1' drStatus='2' drType='0' kusStatus='1' "
      "str1='1 000.50 RUR' str2='ООО «ЭкоФерма»' str3='Доля №77' str4='' str5=' на продаже '>77</portfel>"
      "<acc accCurr='3' accCurrTxt='RUR' accReady='150000,25' str1='150 000.25 RUR' str2='Доступно' str3='' "
      "str4='' str5=''>Рубль</acc></r>";

// The files start with the UTF-8 byte order mark, by which spreadsheet programs recognise the
// encoding. The comparison is by bytes, so a file without it fails.
QByteArray csv(const char *text) { return QByteArrayLiteral("\xEF\xBB\xBF") + QByteArray(text); }

} // namespace

class ExportCsvTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        createSignedIn();
        handOver(1, QString::fromUtf8(fixture));
    }
    // A file that cannot be opened gives an empty array. That never equals an expected value,
    // since those begin with the byte order mark, so a missing file fails the comparison.
    QByteArray saved(const QString &list)
    {
        platform.savePath = QDir(dir.path()).filePath(list + QStringLiteral(".csv"));
        f().exportCsv(list);
        QFile file(platform.savePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(ExportCsvTest, EachListIsSavedWhole)
{
    // Rows keep the order of the reply and end in CRLF, the last one too. A field is quoted when
    // it holds a semicolon or a quote or has blanks at its edges, and inner quotes are doubled.
    // The '=HYPERLINK' text gets an apostrophe first and is then quoted for its inner quotes,
    // while '-2+3+cmd|x' needs the apostrophe alone.
    const std::pair<const char *, QByteArray> cases[] = {
        {"transLB",
            csv("Транзакция;Сумма;Валюта;Состояние;Код состояния;Строка 1;Строка 2;Строка 3;Строка 4\r\n"
                "41;-200,00;RUR;ожидает подтверждения;0;-200.00 RUR;\"Вывод; на карту\";"
                "\"«кавычки» и \"\"кавычки\"\"\";12.12.2026 10:00\r\n"
                "40;1000,50;USD;подтверждена;1;+1 000.50 USD;Пополнение;;\r\n")},
        {"admTransLB",
            csv("Транзакция;Сумма;Валюта;Состояние;Код состояния;Строка 1;Строка 2;Строка 3;Строка 4\r\n"
                // A text that would start a formula is kept as text; an amount is left as it is.
                "12;5000,00;EUR;ожидает подтверждения;0;+5 000.00 "
                "EUR;\"'=HYPERLINK(\"\"http://x.example\"\")\";"
                "'-2+3+cmd|x;Инвестор: Иванов И. И.\r\n")},
        {"portfelLB",
            csv("Доля;KVIT;Сумма;Валюта;Состояние доли;Статус KVIT;Строка 1;Строка 2;Строка 3;Строка 4;"
                "Строка 5\r\n"
                "77;51;1000,50;RUR;1;2;1 000.50 RUR;ООО «ЭкоФерма»;Доля №77;;\" на продаже \"\r\n")},
        {"accLB",
            csv("Валюта;Доступно;Строка 1;Строка 2;Строка 3;Строка 4;Строка 5\r\n"
                "RUR;150000,25;150 000.25 RUR;Доступно;;;\r\n")},
    };
    for (const auto &[list, expected] : cases) {
        SCOPED_TRACE(list);
        EXPECT_EQ(saved(QString::fromLatin1(list)), expected);
        // Just the two ends of the offered name are pinned. The file goes to savePath, whatever
        // name was offered.
        EXPECT_EQ(platform.offeredNames.last().left(6), QStringLiteral("merko-"));
        EXPECT_TRUE(platform.offeredNames.last().endsWith(QStringLiteral("-2026-12-13.csv")));
        EXPECT_EQ(dialogs.notices.last(), QStringLiteral("Сохранено: ") + platform.savePath);
        EXPECT_TRUE(dialogs.messages.isEmpty());
    }
}

TEST_F(ExportCsvTest, CancelledOrUnwritableSavesNothing)
{
    // With no path the name has still been offered once, but neither a notice nor an error box may
    // follow.
    platform.savePath.clear();
    f().exportCsv(QStringLiteral("transLB"));
    EXPECT_EQ(platform.offeredNames.size(), 1);
    EXPECT_TRUE(dialogs.notices.isEmpty());
    EXPECT_TRUE(dialogs.messages.isEmpty());

    platform.savePath = QDir(dir.path()).filePath(QStringLiteral("no/such/folder/x.csv"));
    f().exportCsv(QStringLiteral("accLB"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.first().startsWith(QStringLiteral("Не удалось сохранить файл ")));

    f().exportCsv(QStringLiteral("ratingLB")); // not a list that is exported
    // Still two, from transLB and accLB: an unknown list is turned away before a name is offered.
    EXPECT_EQ(platform.offeredNames.size(), 2);
}
