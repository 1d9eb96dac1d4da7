// The history, the approval list and the feed drawn from rows that came through their sections:
// the buttons of pending rows reach their commands with the row's transaction, and a tap on a
// feed message grows its row to the wrapped text and back.

#include "view_fixture.h"

#include <QFont>
#include <QFontMetricsF>

using namespace merko;
using namespace merko::test;

namespace {

QString trans(const char *name, int id, const char *sum, int curr, int confirm, const char *str1,
    const char *str2, const char *str3, const char *str4)
{
    // The tag name fills %1 in both the opening and the closing tag. The sum is passed as text
    // because one row writes it with a space between the thousands, "50 000.00".
    return QStringLiteral(
        "<%1 sum='%2' curr='%3' confirm='%4' str1='%5' str2='%6' str3='%7' str4='%8'>%9</%1>")
        .arg(QLatin1String(name), QLatin1String(sum))
        .arg(curr)
        .arg(confirm)
        .arg(QString::fromUtf8(str1), QString::fromUtf8(str2), QString::fromUtf8(str3),
            QString::fromUtf8(str4))
        .arg(id);
}

// Gives either list the same five rows under its own tag; the approval rows also name the
// investor. The tests address rows by position, so the order matters: rows 0 and 1 are pending,
// rows 2 to 4 confirmed.
QString transactions(const char *name)
{
    // The comparison goes through QByteArray because == on two char pointers would compare
    // addresses, not text.
    const bool admin = QByteArray(name) == "admTrans";
    const char *who = admin
        ? "Инвестор: Иванов Сергей Петрович (ID 1234, investor@merko.example) · 12.12.2025 09:10"
        : "12.12.2025 09:10";
    // Exactly two rows, 5010 and 5012, hold a wallet number starting with E123, which the search
    // test counts on. The last row has a currency code that no other row here uses, and it must
    // still make a row.
    return trans(name, 5008, "50 000.00", 3, 0, "+50 000.00 RUR",
               "Пополнение: Банковский перевод · ожидает подтверждения",
               "со счёта 40817810938160012345 (ПАО Сбербанк)", who)
        + trans(name, 5009, "-300.00", 1, 0, "-300.00 USD",
            "Вывод: На банковскую карту · ожидает подтверждения", "на карту 4276 **** **** 1234", who)
        + trans(name, 5010, "700.00", 2, 1, "+700.00 EUR", "Пополнение: WebMoney", "с кошелька E123456789012",
            who)
        + trans(name, 5012, "-200.00", 2, 1, "-200.00 EUR", "Вывод: На кошелёк WebMoney",
            "на кошелёк E123456789012", who)
        + trans(name, 5030, "12.00", 9, 1, "+12.00 XXX", "Неизвестная валюта", "без значка", who);
}

const char *const longMessage
    = "Уважаемые инвесторы! В связи с задержкой поставки аппарата МРТ центр не смог выйти на плановую "
      "выручку. Мы подготовили план реструктуризации: выплаты возобновятся с марта 2026 года, накопленный "
      "доход будет выплачен в полном объёме до конца срока обращения. Подробности плана и отчёт о движении "
      "средств опубликованы на странице предприятия.";

// The second message is the long one that the expanding test opens. Only the second and third
// mention KVIT, so a search for that word has to leave two rows.
QString feed()
{
    const auto one = [](int id, const char *code, const char *str2, const char *str3, const char *text) {
        return QStringLiteral(
            "<forum for_id='%1' forCode='%2' str1='1%1.12.2025 09:00 · сообщение №%1' str2='%3' "
            "str3='%4'>%5</forum>")
            .arg(id)
            .arg(QLatin1String(code), QString::fromUtf8(str2), QString::fromUtf8(str3),
                QString::fromUtf8(text));
    };
    return one(1, "2", "Сервис MERKO", "Новые способы пополнения",
               "Теперь счёт в рублях можно пополнить переводом на карту эскроу-агента.")
        + one(2, "1", "ООО «Медицинский центр Здоровье+» (KVIT №70)", "Реструктуризация", longMessage)
        + one(3, "1", "ООО «Северный хлеб» (KVIT №51)", "Выплата дохода",
            "Выплачен доход за ноябрь по KVIT №51.");
}

} // namespace

// Starts each test with the history, the approvals and the feed filled from a single reply, and
// leaves it to the test to open the page it needs.
class HistoryView : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        handOver(1,
            QStringLiteral("<r>") + transactions("trans") + transactions("admTrans") + feed()
                + QStringLiteral("</r>"));
        ASSERT_EQ(form->transLB->count(), 5);
        ASSERT_EQ(form->admTransLB->count(), 5);
        ASSERT_EQ(form->forumLB->count(), 3);
    }

    // Knows "history" and "feed"; every other name ends up on the approval page, so a misspelt one
    // opens that page instead of failing.
    void showPage(const QByteArray &page)
    {
        if (page == "history") {
            showHistory();
            return;
        }
        if (page == "feed") {
            form->mainTabClick(3);
            form->TabControl4->setPage(form->TabItem11);
        } else {
            // The approval tab is shown by hand before it is selected, so the test needs no
            // administrator's sign-in to reach it.
            form->AdminTab->show();
            form->mainTabClick(4);
            form->TabControl5->setPage(form->AdminTab);
        }
        settleView();
    }
};

// Each button of a pending row asks its own question about that row's transaction; confirmed
// rows have none.
TEST_F(HistoryView, ButtonsOfPendingRowsReachTheirCommands)
{
    struct Case
    {
        const char *page, *list;
        int row;
        const char *button, *question;
    };
    // The rows are positions in transactions(): row 0 is the pending deposit 5008 and row 1 the
    // pending withdrawal 5009. The button named transButton asks to delete in the history but to
    // confirm in the approvals, so the list decides the question.
    const Case cases[] = {
        {"history", "transLB", 1, "transButton", "Удалить транзакцию?"},
        {"admin", "admTransLB", 0, "transButton", "Подтвердить транзакцию?"},
        {"admin", "admTransLB", 1, "rejectButton", "Отклонить транзакцию?"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.list) + " " + c.button);
        showPage(c.page);
        QQuickItem *row = shownRow(QLatin1String(c.list), c.row);
        ASSERT_NE(row, nullptr);
        QQuickItem *button = child(row, c.button);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        // A fresh script forgets the questions of the case before, so the comparison below sees
        // just what this click asked. The check on the posts relies on its answer being No.
        dialogs = ScriptedDialogs();
        const qsizetype posts = transport->posted().size(); // the window's own polls aside
        QTest::mouseClick(window, Qt::LeftButton, {},
            button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        EXPECT_EQ(firstLines(dialogs.questions), QStringList {QString::fromUtf8(c.question)});
        // Looks for the two commands by their comm values instead of expecting no new post, since
        // a poll may be sent between the click and this check.
        for (const QStringList &lines : transport->posted().mid(posts))
            EXPECT_FALSE(
                lines.contains(QStringLiteral("comm=19")) || lines.contains(QStringLiteral("comm=18")))
                << "answered No, yet sent: " << lines.join(u' ').toStdString();

        // Row 2 is transaction 5010 with confirm 1. Its buttons may be missing or merely hidden;
        // either way the user has nothing to press.
        QQuickItem *confirmed = shownRow(QLatin1String(c.list), 2);
        ASSERT_NE(confirmed, nullptr);
        for (const char *name : {"transButton", "rejectButton"}) {
            QQuickItem *none = child(confirmed, name);
            EXPECT_TRUE(!none || !none->isVisible()) << name;
        }
    }
    // The history offers no rejection.
    showPage("history");
    // Row 0 is pending, so a hidden reject button here is due to the list and not to the row being
    // confirmed already.
    QQuickItem *pending = shownRow(QStringLiteral("transLB"), 0);
    ASSERT_NE(pending, nullptr);
    EXPECT_FALSE(child(pending, "rejectButton")->isVisible());
}

// Opens the long message and closes it again with clicks on the same spot, checking the height the
// list computed against what is drawn. The row and label pointers are fetched once and read after
// the clicks, so toggling has to resize the existing row item, not replace it.
TEST_F(HistoryView, FeedMessageExpandsToItsWrappedTextAndCollapses)
{
    showPage("feed");
    QQuickItem *row = shownRow(QStringLiteral("forumLB"), 1);
    ASSERT_NE(row, nullptr);
    // Collapsed: the design height, or what the header lines and one line of the message need.
    const auto collapsed = [&] {
        EXPECT_GE(row->height(), 65);
        QQuickItem *line = child(row, "feedMessageLine");
        ASSERT_NE(line, nullptr);
        EXPECT_TRUE(line->isVisible());
        // Half a pixel of slack absorbs rounding. The height comes from the font the item really
        // uses, so the check follows a change of font.
        EXPECT_GE(line->height() + 0.5, QFontMetricsF(line->property("font").value<QFont>()).height())
            << "the message's first line shows whole";
    };
    collapsed();
    QQuickItem *label = child(row, "feedMessage");
    ASSERT_NE(label, nullptr);
    // The list wraps the text at textWidth() to compute the row height, so it has to equal the
    // label's width or the two would break lines differently. The lower bound keeps two widths
    // that were never laid out from passing as equal.
    EXPECT_GT(form->forumLB->textWidth(), 100);
    EXPECT_DOUBLE_EQ(form->forumLB->textWidth(), label->width());

    // A collapsed row is at least 65 high, so a point 30 below its top lies inside the row in both
    // states, and the second click can reuse it.
    QTest::mouseClick(window, Qt::LeftButton, {}, row->mapToScene(QPointF(row->width() / 2, 30)).toPoint());
    settleView();
    ASSERT_TRUE(form->forumLB->row(1).expanded);
    const qreal lines = label->property("lineCount").toInt();
    EXPECT_GE(lines, 4) << "the long message wraps";
    // The row is what the core measured, and the drawn label fits it exactly.
    EXPECT_EQ(row->height(), form->forumLB->row(1).rowHeight);
    // An expanded row is the wrapped label plus 66 for everything around it: a label 80 high needs
    // a row of 146, give or take one.
    EXPECT_NEAR(row->height(), label->height() + 66, 1.0);
    EXPECT_EQ(label->property("font").value<QFont>().pointSizeF(), 11.0);
    savePicture(QStringLiteral("view_feed_expanded.png"));

    QTest::mouseClick(window, Qt::LeftButton, {}, row->mapToScene(QPointF(row->width() / 2, 30)).toPoint());
    settleView();
    collapsed();
    EXPECT_FALSE(form->forumLB->row(1).expanded);
}

// Each search field keeps the keyboard while the user types, however the rows it filters come
// and go, and says so when nothing matches.
TEST_F(HistoryView, SearchFieldsKeepTheKeyboardWhileTyping)
{
    // Builds a row for either list, as the tag is a parameter. The number stands in mark_id and in
    // the element's text but in none of the str lines, so finding 5030 shows that the search
    // covers the number too.
    const auto instrument = [](const char *name, int number, const char *str1) {
        return QStringLiteral("<%1 mark_id='%2' drCompID='101' aggType='1' drStatus='2' drType='0' str1='%3' "
                              "str2='Пекарня' str3='Доходность 18%' str4='Срок 12 мес.'>%2</%1>")
            .arg(QLatin1String(name))
            .arg(number)
            .arg(QString::fromUtf8(str1));
    };
    // This reply carries instruments and bookmarks only. The history, approval and feed cases
    // below still count on the rows from SetUp(), so a reply without a section's rows must leave
    // that list as it was.
    handOver(1,
        QStringLiteral("<r>") + instrument("rating", 51, "Северный хлеб")
            + instrument("rating", 5030, "Завод") + instrument("rating", 52, "Северный хлеб 2")
            + instrument("mark", 51, "Северный хлеб") + instrument("mark", 5030, "Завод")
            + QStringLiteral("</r>"));
    ASSERT_EQ(form->ratingLB->count(), 3);
    ASSERT_EQ(form->markLB->count(), 2);

    struct Case
    {
        const char *page, *field, *list;
        const char *found; // typed after "hello" was cleared: rows that match it stay
        int rowsFound;
    };
    // The terms are typed in lower case while the rows hold E123 and KVIT, so matching has to
    // ignore case. Each term is four characters long, which the last loop of Backspace presses
    // relies on.
    const Case cases[] = {
        {"rating", "SearchBox1", "ratingLB", "5030", 1},
        {"bookmarks", "SearchBox2", "markLB", "5030", 1},
        {"history", "SearchBox4", "transLB", "e123", 2},
        {"admin", "SearchBox5", "admTransLB", "e123", 2},
        {"feed", "SearchBox3", "forumLB", "kvit", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        // The rating and bookmark pages are opened here because showPage() does not know them and
        // would open the approvals.
        if (QByteArray(c.page) == "rating") {
            form->mainTabClick(0);
            form->TabControl2->setPage(form->TabItem5);
            settleView();
        } else if (QByteArray(c.page) == "bookmarks") {
            form->mainTabClick(1);
            form->TabControl3->setPage(form->TitleLabel2_2);
            settleView();
        } else {
            showPage(c.page);
        }
        QQuickItem *field = item(QLatin1String(c.field));
        ASSERT_NE(field, nullptr);
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(QLatin1String(c.field)));
        ASSERT_TRUE(field->hasActiveFocus());
        // The same field is read from both sides: the drawn item tells whether it has the
        // keyboard, the form's control which text has arrived.
        Control *box = form->c(QLatin1String(c.field));
        auto *list = qobject_cast<ListBox *>(form->c(QLatin1String(c.list)));
        QQuickItem *nothing = item(QLatin1String(c.list) + QStringLiteral("NothingFound"));
        ASSERT_NE(nothing, nullptr);
        EXPECT_FALSE(nothing->isVisible());

        typeKeys("hello");
        settleView();
        EXPECT_EQ(box->text(), QStringLiteral("hello"));
        EXPECT_TRUE(field->hasActiveFocus());
        // shown() holds the rows left by the filter, while count() still gives the whole list; the
        // last check of the loop compares the two.
        EXPECT_EQ(list->shown()->rowCount(), 0);
        EXPECT_TRUE(nothing->isVisible());
        EXPECT_EQ(nothing->property("text").toString(), QStringLiteral("ничего не найдено"));
        EXPECT_GE(nothing->mapToScene(QPointF()).y(), field->mapToScene(QPointF(0, field->height())).y())
            << "said below the search field, not over it";

        // Five presses remove "hello" one letter at a time, so the filter runs through every
        // shorter text down to the empty one. A field that lost the keyboard on the way would keep
        // old letters and fail the text check below.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(window, Qt::Key_Backspace);
        typeKeys(c.found);
        settleView();
        EXPECT_EQ(box->text(), QLatin1String(c.found));
        EXPECT_TRUE(field->hasActiveFocus());
        EXPECT_EQ(list->shown()->rowCount(), c.rowsFound);
        EXPECT_FALSE(nothing->isVisible());

        // Leaving the field empty shows every row again.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(window, Qt::Key_Backspace);
        EXPECT_EQ(box->text(), QString());
        EXPECT_EQ(list->shown()->rowCount(), list->count());
    }
}
