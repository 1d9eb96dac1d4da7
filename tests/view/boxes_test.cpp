// The window's own message boxes, offscreen: work that falls due while one is open waits for
// it, and the keyboard goes where the user expects after a box closes.

#include "view_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include <string_view>

using namespace merko;
using namespace merko::test;

namespace {

// Answers every box the window shows with its default button, as a user would, noting each
// text. A window that waits on itself never answers its boxes again: after `patience` the
// answerer notes that and releases every wait, so the test fails instead of hanging.
class BoxAnswerer : public QObject
{
public:
    BoxAnswerer(QQuickWindow *window, QObject *box, QmlDialogs &boxes, std::function<QPoint()> okButton)
        : m_window(window), m_box(box), m_boxes(boxes), m_ok(std::move(okButton))
    {
        m_poll.setInterval(30);
        connect(&m_poll, &QTimer::timeout, this, [this] { answer(); });
        m_patience.setSingleShot(true);
        m_patience.setInterval(8000);
        connect(&m_patience, &QTimer::timeout, this, [this] { giveUp(); });
    }

    void start()
    {
        m_poll.start();
        m_patience.start();
    }
    void stop()
    {
        m_poll.stop();
        m_patience.stop();
    }

    QStringList seen;
    bool stuck = false;

private:
    void answer()
    {
        if (!m_box->property("opened").toBool())
            return;
        seen << m_box->property("text").toString();
        QTest::mouseClick(m_window, Qt::LeftButton, {}, m_ok());
    }

    void giveUp()
    {
        stuck = true;
        stop();
        m_boxes.setWindow(nullptr);
        emit m_boxes.boxClosed();
        emit m_boxes.answered(false);
    }

    QQuickWindow *m_window;
    QObject *m_box;
    QmlDialogs &m_boxes;
    std::function<QPoint()> m_ok;
    QTimer m_poll;
    QTimer m_patience;
};

class RealBoxes : public ViewTest
{
protected:
    RealBoxes() { realBoxes = true; }

    void SetUp() override
    {
        ViewTest::SetUp();
        form->Timer1->setEnabled(false); // ticks come from the test only
        settle();
        pollsAtStart = polls();
        QObject *box = named(QStringLiteral("messageBox"));
        ASSERT_NE(box, nullptr);
        answerer = std::make_unique<BoxAnswerer>(
            window, box, boxes, [this] { return centreOf(QStringLiteral("messageBoxOk")); });
    }

    void TearDown() override
    {
        answerer.reset();
        ViewTest::TearDown();
    }

    int polls() const
    {
        int n = -pollsAtStart;
        for (const QStringList &lines : transport->posted())
            n += lines.contains(QStringLiteral("comm=50")) ? 1 : 0;
        return n;
    }

    std::unique_ptr<BoxAnswerer> answerer;
    int pollsAtStart = 0;
};

} // namespace

// A refresh reply with two errors arrives, and a tick falls due, while "KVIT не выбран!" is
// open: the reply's box (its errors one under another) follows once that one is closed, then
// the tick polls, and polling and replies go on afterwards.
TEST_F(RealBoxes, ReplyArrivingWhileABoxIsOpenShowsItsBoxesAfterIt)
{
    form->TitleKVIT_NUM->setTag(0); // the company page of no instrument: "KVIT не выбран!"
    onceReady([&] { return named(QStringLiteral("messageBox"))->property("opened").toBool(); },
        [&] {
            answerer->start();
            handOverText(*form, 1,
                QStringLiteral("<r><error>Сервер занят</error><drCheckSum>d1</drCheckSum>"
                               "<error>Повторите позже</error></r>"));
            form->Timer1Timer();
        });
    form->siteProfileClick();

    ASSERT_TRUE(waitFor([&] { return answerer->seen.size() >= 2 || answerer->stuck; }, 10000));
    EXPECT_FALSE(answerer->stuck) << "the window waited on itself";
    EXPECT_EQ(answerer->seen,
        (QStringList {QStringLiteral("KVIT не выбран!"), QStringLiteral("Сервер занят\nПовторите позже")}));
    EXPECT_EQ(form->ratingLB->tagString(), QStringLiteral("d1"));
    EXPECT_TRUE(waitFor([&] { return polls() == 1; })) << "the tick that fell due polled after the boxes";

    // Nothing is left waiting: the next tick polls, the next reply is processed at once.
    form->Timer1Timer();
    EXPECT_TRUE(waitFor([&] { return polls() == 2; }));
    handOverText(*form, 1, QStringLiteral("<r><drCheckSum>d2</drCheckSum></r>"));
    EXPECT_EQ(form->ratingLB->tagString(), QStringLiteral("d2"));
    EXPECT_FALSE(form->isBoxOpen());
    answerer->stop();
}

// Signing in with the keyboard only: the e-mail is typed as soon as the menu opens and Enter
// asks for the PIN; after the PIN message is closed the PIN is typed, and Enter signs in.
TEST_F(RealBoxes, SignInFromTheKeyboard)
{
    form->Main_Menu_BTClick();
    ASSERT_TRUE(waitFor([&] { return named(QStringLiteral("leftMenu"))->property("opened").toBool(); }));
    for (const char c : std::string_view("investor@merko.example"))
        QTest::keyClick(window, c);
    EXPECT_EQ(form->Edit_Email->text(), QStringLiteral("investor@merko.example"));

    transport->answer(QStringLiteral("<r><done>ПИН код для входа отправлен на Ваш Email</done></r>"));
    answerer->start();
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(transport->lastPosted().contains(QStringLiteral("logEmail=investor@merko.example")));
    ASSERT_EQ(answerer->seen, QStringList {QStringLiteral("ПИН код для входа отправлен на Ваш Email")});

    QQuickItem *pin = item(QStringLiteral("Edit_Auth_Code"));
    ASSERT_NE(pin, nullptr);
    EXPECT_TRUE(waitFor([&] { return pin->hasActiveFocus(); })) << "the PIN field has the keyboard";
    for (const char c : {'4', '0', '7', '9'})
        QTest::keyClick(window, c);
    EXPECT_EQ(form->Edit_Auth_Code->text(), QStringLiteral("4079"));

    transport->answer(QStringLiteral("<r><error>нет</error></r>"));
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(transport->lastPosted().contains(QStringLiteral("code=4079")))
        << transport->lastPosted().join(u'&').toStdString();
    EXPECT_TRUE(transport->lastPosted().contains(QStringLiteral("comm=1")));
    EXPECT_EQ(answerer->seen.value(1), QStringLiteral("Пользователь не найден или введён ошибочный код!"));
    answerer->stop();
}

// The keys of a question: Enter presses the button that has the keyboard, which is "Да" for a
// question and "Нет" for one whose "Да" deletes or cannot be undone; Escape is always No; Tab
// moves to the other button.
TEST_F(RealBoxes, QuestionsAnswerFromTheKeyboardWithNoTheDefaultWhereYesDeletes)
{
    form->cookie->setText(QStringLiteral("K"));
    form->custID->setText(QStringLiteral("1234"));
    handOverText(*form, 1,
        QStringLiteral("<r><trans sum='-200' curr='3' confirm='0' str1='-200.00 RUR' str2='Вывод'>41</trans>"
                       "<portfel kusSum='1000.00' dr_id='51' drCompID='7' aggType='1' drStatus='2' "
                       "drType='0' kusStatus='1' str1='1 000.00 RUR'>77</portfel></r>"));
    struct Case
    {
        const char *what;
        std::function<void()> press;
        const char *focused; // the button with the keyboard when the box opens
        std::vector<Qt::Key> keys;
        bool sent;
    };
    const std::function<void()> deleteRequest = [&] { form->delTransBTClick(41); };
    const std::function<void()> merge = [&] { form->goUnionBTClick(); };
    const Case cases[] = {
        {"delete, Enter", deleteRequest, "messageBoxNo", {Qt::Key_Return}, false},
        {"delete, Escape", deleteRequest, "messageBoxNo", {Qt::Key_Escape}, false},
        {"delete, Tab to Да, Enter", deleteRequest, "messageBoxNo", {Qt::Key_Tab, Qt::Key_Return}, true},
        {"merge, Enter", merge, "messageBoxYes", {Qt::Key_Enter}, true},
        {"merge, Escape", merge, "messageBoxYes", {Qt::Key_Escape}, false},
        {"merge, Shift+Tab to Нет, Enter", merge, "messageBoxYes", {Qt::Key_Backtab, Qt::Key_Return}, false},
    };
    QObject *box = named(QStringLiteral("messageBox"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const qsizetype postsBefore = transport->posted().size();
        QString focusedAtOpen;
        onceReady(
            [&] {
                return box->property("opened").toBool()
                    && (item(QStringLiteral("messageBoxNo"))->hasActiveFocus()
                        || item(QStringLiteral("messageBoxYes"))->hasActiveFocus());
            },
            [&] {
                focusedAtOpen = item(QStringLiteral("messageBoxNo"))->hasActiveFocus()
                    ? QStringLiteral("messageBoxNo")
                    : QStringLiteral("messageBoxYes");
                for (const Qt::Key key : c.keys)
                    QTest::keyClick(window, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
                answerer->start(); // the "done" box that follows a sent command
            });
        if (c.sent)
            transport->answer(QStringLiteral("<r><done>Готово</done></r>"));
        c.press();
        answerer->stop();
        EXPECT_EQ(focusedAtOpen, QString::fromUtf8(c.focused));
        EXPECT_EQ(transport->posted().size() > postsBefore, c.sent);
        EXPECT_FALSE(box->property("opened").toBool());
    }
}

// A copy needs no answer: it is told at the foot of the window and nothing waits for it.
TEST_F(RealBoxes, CopyIsToldWithoutABox)
{
    form->referalEdit->setText(QStringLiteral("https://merko.example?agid=7"));
    answerer->start();
    form->Button15Click();
    answerer->stop();
    EXPECT_TRUE(answerer->seen.isEmpty()) << answerer->seen.join(u'|').toStdString();
    EXPECT_TRUE(named(QStringLiteral("toast"))->property("visible").toBool());
    EXPECT_EQ(named(QStringLiteral("toastTitle"))->property("text").toString(),
        QStringLiteral("Скопировано в буфер!"));
    EXPECT_FALSE(named(QStringLiteral("messageBox"))->property("opened").toBool());
}

// A link the desktop cannot open is shown whole in a box whose button copies it.
TEST_F(RealBoxes, LinkTheDesktopCannotOpenIsShownWithACopyButton)
{
    platform.refuses = true;
    QObject *box = named(QStringLiteral("messageBox"));
    QString shownLink, copied;
    onceReady([&] { return box->property("opened").toBool(); },
        [&] {
            shownLink = named(QStringLiteral("messageBoxLink"))->property("text").toString();
            QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(QStringLiteral("messageBoxCopy")));
            copied = QGuiApplication::clipboard()->text();
            QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(QStringLiteral("messageBoxOk")));
        });
    form->goToMerkoWWWClick();
    EXPECT_EQ(shownLink, QStringLiteral("https://merko.example"));
    EXPECT_EQ(copied, QStringLiteral("https://merko.example"));
    EXPECT_FALSE(box->property("opened").toBool());
}
