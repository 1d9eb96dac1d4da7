/*
 * Drives the profile form through its click handlers and checks the posted lines, the messages
 * shown and the state left on the form. SetUp starts each test signed in, with known field values
 * that the expected payloads repeat. One button does two jobs: a click in read-only mode starts
 * editing, a click in editing posts the fields, so a save from read-only takes two clicks. The
 * transport is told how to answer before the click that posts, because the results are checked as
 * soon as that click returns.
 */
#include "net/poll_timer.h"
#include "ops/profile.h"
#include "support.h"

#include <algorithm>

using namespace merko;
using namespace merko::test;

// Editing the profile in place, saving it in one command, deleting it.

namespace {

const QString kCookie = QStringLiteral("K9");

} // namespace

class ProfileTest : public FormTest
{
protected:
    void SetUp() override
    {
        // The base SetUp comes first, then FormCreate, then the values, so nothing the form does
        // while being created can replace what the tests expect to find in the fields.
        FormTest::SetUp();
        f().FormCreate();
        f().cookie->setText(kCookie);
        // A non-empty custID is what makes the click handlers act as signed in; tests empty it to
        // get the signed-out path.
        f().custID->setText(QStringLiteral("1234"));
        // Far from the 10 ms set after a successful save, so a shortened interval is easy to tell
        // from an untouched one.
        f().Timer1->setInterval(45000);
        f().fioEdit->setText(QStringLiteral("Иванов Иван Иванович"));
        f().fioLatEdit->setText(QStringLiteral("Ivanov Ivan"));
        f().birthdayEdit->setText(QStringLiteral("05.03.1980"));
        f().emailEdit->setText(QStringLiteral("ivan@mail.ru"));
        f().custphoneEdit->setText(QStringLiteral("+7 900 000-00-00"));
        f().passportEdit->setText(QStringLiteral("4500 123456"));
        f().passIssuedEdit->setText(QStringLiteral("ОВД, 01.02.2003"));
        f().cusTinEdit->setText(QStringLiteral("not a number")); // the server judges it
        f().snilsEdit->setText(QString());
        f().timeOffsetEdit->setText(QStringLiteral("3"));
        // The number paired with each text is what gets posted, not the item's position: index 1
        // here sends statCurr=3, and index 0 of the citizenship list sends 643.
        f().statCurrCB->addItem({QStringLiteral("USD"), 1});
        f().statCurrCB->addItem({QStringLiteral("RUR"), 3});
        f().citizenshipCB->addItem({QStringLiteral("Россия"), 643});
        f().citizenshipCB->addItem({QStringLiteral("Казахстан"), 398});
    }

    // The profile's controls that follow the mode, and whether each is enabled.
    std::vector<std::pair<QString, bool>> enabledStates()
    {
        std::vector<std::pair<QString, bool>> states;
        // A braced list in a range-for needs a single element type, hence the casts that bring the
        // two combo boxes to the same pointer type as the other controls.
        for (Control *c : {f().fioEdit, f().fioLatEdit, f().birthdayEdit, f().emailEdit, f().custphoneEdit,
                 f().passportEdit, f().passIssuedEdit, f().cusTinEdit, f().snilsEdit, f().timeOffsetEdit,
                 static_cast<Control *>(f().citizenshipCB), static_cast<Control *>(f().statCurrCB),
                 f().selfEmployedSwitch, f().mailNotifySwitch})
            states.emplace_back(c->objectName(), c->isEnabled());
        return states;
    }
    // The button's label names what the next click will do, so it reads "Сохранить" while editing.
    // Tint, label and enabled state are checked together because they must change together.
    void expectMode(bool editing)
    {
        EXPECT_EQ(f().EditSaveProfileBT->color(), editing ? Profile::editingTint : Profile::readOnlyTint);
        EXPECT_EQ(f().EditSaveProfileBTLabel->text(),
            editing ? QStringLiteral("Сохранить") : QStringLiteral("Изменить"));
        for (const auto &[name, enabled] : enabledStates())
            EXPECT_EQ(enabled, editing) << name.toStdString();
    }
};

TEST_F(ProfileTest, ClickTogglesTheModeAndOnlyLeavingEditingSends)
{
    expectMode(false); // as the window opens
    f().EditSaveProfileBTClick();
    expectMode(true);
    EXPECT_TRUE(transport->posted().isEmpty()) << "starting to edit sends nothing";

    // Set only now because the first click posts nothing; this reply is for the second.
    transport->answer(QStringLiteral("<r><done>Профиль сохранён.</done></r>"));
    f().EditSaveProfileBTClick();
    expectMode(false);
    ASSERT_EQ(transport->posted().size(), 1);
    EXPECT_EQ(dialogs.messages, QStringList {QStringLiteral("Профиль сохранён.")});
    // A successful save asks for a reload by emptying custID and cutting the timer from 45000 to
    // 10.
    EXPECT_TRUE(f().custID->text().isEmpty()) << "the record is fetched again";
    EXPECT_EQ(f().Timer1->interval(), 10);
}

TEST_F(ProfileTest, ClickWhileSignedOutOpensTheMenuAndKeepsTheMode)
{
    for (bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "editing" : "read-only");
        Profile::setEditing(f(), editing);
        f().custID->setText(QString());
        // The first pass leaves the menu open; without closing it the second pass would succeed
        // even if the click did nothing.
        f().leftMenu->close();
        f().EditSaveProfileBTClick();
        EXPECT_TRUE(f().leftMenu->isOpen());
        expectMode(editing);
        EXPECT_TRUE(transport->posted().isEmpty());
    }
}

TEST_F(ProfileTest, SaveLinesInOrder)
{
    // These lines and the edits below are the same in every case, only the tail varies. The whole
    // list is compared, so a missing, extra or misplaced line fails; the empty snils still has to
    // appear as "snils=".
    const QStringList head = {QStringLiteral("mob=4"), QStringLiteral("comm=4"), QStringLiteral("save=1"),
        QStringLiteral("cookie=") + kCookie};
    const QStringList edits = lines({"fio=Иванов Иван Иванович", "fioLat=Ivanov Ivan", "birthday=05.03.1980",
        "mailAdr=ivan@mail.ru", "custphone=+7 900 000-00-00", "passport_id=4500 123456",
        "passport_issued=ОВД, 01.02.2003", "tin=not a number", "snils=", "timeoffset=3"});
    struct Case
    {
        const char *what;
        // With -1 the statCurr line is left out altogether rather than sent empty; citizenship
        // follows the same rule.
        int statCurr; // item index, -1 none
        int citizenship;
        bool notify;
        bool selfEmployed;
        QStringList tail;
        int invMailStop, selfEmployedFlag;
    };
    // invMailStop is the inverse of the notification switch: notify true gives 0, false gives 1.
    // selfEmployed is sent as it stands.
    const Case cases[] = {
        {"both pickers, notifications on", 1, 0, true, false,
            lines({"statCurr=3", "citizenship=643", "invMailStop=0", "selfEmployed=0"}), 0, 0},
        {"no statistics currency", -1, 1, false, true,
            lines({"citizenship=398", "invMailStop=1", "selfEmployed=1"}), 1, 1},
        {"no citizenship", 0, -1, true, true, lines({"statCurr=1", "invMailStop=0", "selfEmployed=1"}), 0, 1},
        {"neither picker, notifications off", -1, -1, false, false,
            lines({"invMailStop=1", "selfEmployed=0"}), 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The stored flags are the opposite of what is sent, so a missed store shows.
        f().session.invMailStop = 1 - c.invMailStop;
        f().session.selfEmployed = 1 - c.selfEmployedFlag;
        // The save in the previous pass emptied custID, and without it the clicks below would open
        // the menu instead of saving.
        f().custID->setText(QStringLiteral("1234"));
        f().statCurrCB->setItemIndex(c.statCurr);
        f().citizenshipCB->setItemIndex(c.citizenship);
        f().mailNotifySwitch->setChecked(c.notify);
        f().selfEmployedSwitch->setChecked(c.selfEmployed);
        transport->answer(QStringLiteral("<r><done>ok</done></r>"));
        f().EditSaveProfileBTClick(); // to editing
        f().EditSaveProfileBTClick(); // save
        // The early poll after the save may post before this looks: the save is the last comm=4.
        const auto posted = transport->posted();
        // Posts pile up over the cases and earlier saves also hold comm=4, so the search runs from
        // the end to reach this case's save.
        const auto save = std::find_if(posted.rbegin(), posted.rend(),
            [](const QStringList &l) { return l.contains(QStringLiteral("comm=4")); });
        // Must stop the test here, since the iterator is dereferenced next.
        ASSERT_NE(save, posted.rend());
        EXPECT_EQ(*save, head + edits + c.tail);
        EXPECT_EQ(f().session.invMailStop, c.invMailStop);
        EXPECT_EQ(f().session.selfEmployed, c.selfEmployedFlag);
    }
}

TEST_F(ProfileTest, SaveRepliesAndFailures)
{
    struct Case
    {
        const char *what;
        bool connects;
        const char *reply;
        QStringList messages; // oneFailureText for a failure
        bool reloads; // custID emptied and the 10 ms poll
        bool editing; // the page stays in editing: nothing was saved
    };
    // One done is enough to count as saved, even with an error after it: the form reloads and
    // leaves editing. Without a done it does neither.
    const Case cases[] = {
        {"done", true, "<r><done>Сохранено</done></r>", lines({"Сохранено"}), true, false},
        {"the server refuses a value", true, "<r><error>Некорректный ИНН</error></r>",
            lines({"Некорректный ИНН"}), false, true},
        {"done then error, both shown", true, "<r><done>A</done><error>B</error></r>", lines({"A", "B"}),
            true, false},
        {"no connection", false, "", oneFailureText, false, true},
        {"not XML", true, "<r><done>", oneFailureText, false, true},
        {"no children", true, "<r/>", oneFailureText, false, true},
        {"empty reply: debug memo only", true, "", {}, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh dialogs, so messages from the previous case aren't counted in this one.
        dialogs = ScriptedDialogs();
        f().custID->setText(QStringLiteral("1234"));
        f().Timer1->setInterval(45000);
        // A failed case ends in editing; without this reset the next case's first click would
        // already save.
        Profile::setEditing(f(), false);
        if (c.connects)
            transport->answer(QString::fromUtf8(c.reply));
        else
            transport->fail();
        f().EditSaveProfileBTClick();
        // Typed between the two clicks, while the page is in editing, and different from the
        // number SetUp entered.
        f().custphoneEdit->setText(QStringLiteral("+7 999"));
        f().EditSaveProfileBTClick();
        expectTexts(dialogs.messages, c.messages);
        EXPECT_EQ(f().custID->text().isEmpty(), c.reloads);
        EXPECT_EQ(f().Timer1->interval(), c.reloads ? 10 : 45000);
        expectMode(c.editing);
        EXPECT_EQ(f().custphoneEdit->text(), QStringLiteral("+7 999")) << "typed values stay on screen";
    }
}

// The page stays in editing after a save that did not go through, with the typed values: one
// click sends them again.
TEST_F(ProfileTest, AfterAFailedSaveOneClickSendsTheSameValuesAgain)
{
    transport->fail();
    f().EditSaveProfileBTClick();
    f().EditSaveProfileBTClick();
    // The failed request is recorded as well, which lets the second attempt be compared with it.
    ASSERT_EQ(transport->posted().size(), 1);
    transport->answer(QStringLiteral("<r><done>ok</done></r>"));
    // A single click is enough because the failure left the page in editing; had it gone back to
    // read-only, this click would post nothing and the count below would stay at 1.
    f().EditSaveProfileBTClick();
    const auto posted = transport->posted();
    ASSERT_EQ(posted.size(), 2);
    EXPECT_EQ(posted[1], posted[0]);
}

TEST_F(ProfileTest, DeletionAsksThenWalksUntilTheFirstDone)
{
    struct Case
    {
        const char *what;
        bool signedIn;
        bool yes;
        // A null pointer makes the transport fail, while an empty string leaves it without
        // instructions because no request is expected.
        const char *reply; // "" : nothing posted
        QStringList messages; // oneFailureText for a failure
        bool signedOut;
    };
    // Children are handled in document order and the first done ends the walk: done D then error E
    // shows only D, error E then done D shows both. A save differs here, showing the error after a
    // done too.
    const Case cases[] = {
        {"nobody signed in: the menu, no question", false, true, "", {}, false},
        {"answered No", true, false, "", {}, false},
        {"done", true, true, "<r><done>Профиль удалён.</done></r>", lines({"Профиль удалён."}), true},
        {"done then error: the walk ends at done", true, true, "<r><done>D</done><error>E</error></r>",
            lines({"D"}), true},
        {"error then done: both", true, true, "<r><error>E</error><done>D</done></r>", lines({"E", "D"}),
            true},
        {"error only: still signed in", true, true, "<r><error>Есть средства</error></r>",
            lines({"Есть средства"}), false},
        {"no connection", true, true, nullptr, oneFailureText, false},
        {"not XML", true, true, "oops<", oneFailureText, false},
        {"no children", true, true, "<r/>", oneFailureText, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs = ScriptedDialogs();
        dialogs.answers = {c.yes};
        f().leftMenu->close();
        // A case that signs out hides this button and empties the cookie, so both are restored
        // before each case.
        f().exitBT->show();
        f().cookie->setText(kCookie);
        f().custID->setText(c.signedIn ? QStringLiteral("1234") : QString());
        // Start away from the pages a sign-out leads to, TabItem1 and TabItem5, so that the
        // switch, or its absence, can be seen.
        f().mainTab->setPage(f().TabItem7);
        f().TabControl2->setPage(f().TabItem6);
        // Posts accumulate over the cases, so each one is judged by the growth in their number.
        const auto before = transport->posted().size();
        // The null test has to come first, as the next condition reads the first character.
        if (!c.reply)
            transport->fail();
        else if (*c.reply)
            transport->answer(QString::fromUtf8(c.reply));
        f().deleteProfileClick();

        EXPECT_EQ(f().leftMenu->isOpen(), !c.signedIn);
        EXPECT_EQ(
            dialogs.questions, c.signedIn ? QStringList {QStringLiteral("Удалить профиль?")} : QStringList());
        const bool sent = c.signedIn && c.yes;
        ASSERT_EQ(transport->posted().size(), before + (sent ? 1 : 0));
        // When nothing was sent, the last post would belong to an earlier case.
        if (sent) {
            // Deletion shares comm=4 with saving; order=3 in place of save=1 and the fields tells
            // them apart.
            EXPECT_EQ(transport->lastPosted(),
                (QStringList {QStringLiteral("mob=4"), QStringLiteral("comm=4"),
                    QStringLiteral("cookie=") + kCookie, QStringLiteral("order=3")}));
        }
        expectTexts(dialogs.messages, c.messages);
        // Signing out shows in four places that must agree: the cookie, the exit button and both
        // tab controls. After a refusal or a failure all four stay as they were set above.
        EXPECT_EQ(f().cookie->text().isEmpty(), c.signedOut);
        EXPECT_EQ(f().exitBT->isVisible(), !c.signedOut);
        EXPECT_EQ(f().mainTab->isActive(f().TabItem1), c.signedOut);
        EXPECT_EQ(f().TabControl2->isActive(f().TabItem5), c.signedOut);
    }
}
