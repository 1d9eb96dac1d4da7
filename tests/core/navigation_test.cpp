/*
 * Checks where the window lands after swipes, button handlers and tab clicks, and how hidden pages
 * and the side menu behave. A Place holds six page names, one for the section control and five for
 * the inner controls. The table test sets a starting Place with go(), runs one handler, reads the
 * result with here() and compares the two places as text through show(). The remaining tests call
 * handlers directly and look at the controls. The form is shared by the table's cases, so go() has
 * to set every control before a handler runs.
 */
#include "support.h"

using namespace merko;
using namespace merko::test;

namespace {

// Where the window is: the section and the page of every inner tab control.
struct Place
{
    // The strings are not owned. They point to literals in the tables or to bytes kept in the
    // fixture's m_names, so a Place made by here() must not outlive the fixture. None may be null,
    // because show() builds a std::string from them.
    const char *section, *rating, *portfolio, *accounts, *feed, *profile;
};

} // namespace

// The tests compare names of pages instead of indexes, so a failure message tells which page was
// reached.
class NavigationTest : public FormTest
{
protected:
    // GoogleTest makes a new fixture object for each test, so m_names starts empty and this set-up
    // runs again before each test body.
    void SetUp() override
    {
        FormTest::SetUp();
        f().FormCreate();
    }

    // Sets the inner controls of sections that are not showing as well. Without that, a page left
    // behind by the previous case would appear in the next result and fail it for the wrong
    // reason.
    void go(const Place &p)
    {
        f().mainTab->setPage(page(p.section));
        f().TabControl2->setPage(page(p.rating));
        f().TabControl3->setPage(page(p.portfolio));
        f().TabControl1->setPage(page(p.accounts));
        f().TabControl4->setPage(page(p.feed));
        f().TabControl5->setPage(page(p.profile));
    }
    // The controls are read in the order of Place's fields, 2, 3, 1, 4, 5 after mainTab, not by
    // their numbers. As all six fields have the same type, a swapped pair would compile and
    // compare the wrong pages.
    Place here()
    {
        return {name(f().mainTab), name(f().TabControl2), name(f().TabControl3), name(f().TabControl1),
            name(f().TabControl4), name(f().TabControl5)};
    }
    // The cast gives null when the name belongs to something other than a Page, so a misspelt name
    // in a table does not stop here with a message of its own.
    Page *page(const char *name) { return qobject_cast<Page *>(f().c(QString::fromLatin1(name))); }
    // Turns the active page's name into a C string that stays valid after the return. The bytes
    // are stored in m_names first, since a pointer into the temporary from toLatin1() would dangle
    // at once.
    const char *name(TabControl *t)
    {
        m_names << t->activeName().toLatin1();
        return m_names.last().constData();
    }
    // Joins the six names with slashes. Comparing the Place pointers themselves would test
    // addresses, not text, and the joined form prints both whole places on a failure.
    static std::string show(const Place &p)
    {
        return std::string(p.section) + "/" + p.rating + "/" + p.portfolio + "/" + p.accounts + "/" + p.feed
            + "/" + p.profile;
    }

private:
    // Grows by six entries with each here() and is not cleared between cases. When the list
    // reallocates, the QByteArray objects move but their character data stays put, so pointers
    // handed out earlier remain good.
    QList<QByteArray> m_names;
};

TEST_F(NavigationTest, ActionsAndButtonsFromSeveralPlaces)
{
    // Fields run section, rating, portfolio, accounts, feed, profile. This place has TabItem1 as
    // section, with TabItem5 on the rating control.
    const Place start = {"TabItem1", "TabItem5", "TabItem8", "TabItem15", "TabItem11", "profileTab"};
    const Place onInfo = {"TabItem1", "TabItem9", "TabItem8", "TabItem15", "TabItem11", "profileTab"};
    const Place onHistory = {"TabItem3", "TabItem5", "TabItem8", "TabItem18", "TabItem11", "profileTab"};
    // TitleLabel2_2 is used here as a page of the portfolio control, although its name reads like
    // a label.
    const Place onMarks = {"TabItem2", "TabItem6", "TitleLabel2_2", "TabItem18", "TabItem10", "aboutTab"};
    // Serves as both start and expected end of one case: with AdminTab not shown, a left move from
    // aboutTab has to change nothing.
    const Place onAbout = {"TabItem7", "TabItem5", "TabItem8", "TabItem15", "TabItem11", "aboutTab"};
    const Place onCorr = {"TabItem4", "TabItem5", "TabItem8", "TabItem18", "TabItem10", "profileTab"};
    const Place onCard = {"TabItem1", "TabItem6", "TitleLabel2_2", "TabItem15", "TabItem11", "profileTab"};

    // Example: the left swipe on the rating list starts with TabItem5 and expects TabItem6, the
    // other five names being unchanged. Since "to" lists all six, a handler that also moves an
    // unrelated control fails its case.
    struct Case
    {
        const char *what;
        Place from;
        // The lambdas capture nothing and receive the form as an argument, so the table can be
        // built apart from the form it acts on.
        std::function<void(TForm1 &)> act;
        Place to;
    } cases[] = {
        {"right swipe on the rating list", start,
            [](TForm1 &f) { f.swipe(QStringLiteral("TabControl2"), false); }, start},
        {"left swipe on the rating list", start,
            [](TForm1 &f) { f.swipe(QStringLiteral("TabControl2"), true); },
            {"TabItem1", "TabItem6", "TabItem8", "TabItem15", "TabItem11", "profileTab"}},
        {"left swipe on the information page", onInfo, [](TForm1 &f) { f.Tab2_LExecute(); },
            {"TabItem2", "TabItem9", "TabItem8", "TabItem15", "TabItem11", "profileTab"}},
        {"back from the information page", onInfo, [](TForm1 &f) { f.SpeedButton6Click(); },
            {"TabItem1", "TabItem6", "TabItem8", "TabItem15", "TabItem11", "profileTab"}},
        {"left swipe on the history", onHistory,
            [](TForm1 &f) { f.swipe(QStringLiteral("TabControl1"), true); },
            {"TabItem4", "TabItem5", "TabItem8", "TabItem18", "TabItem11", "profileTab"}},
        {"SpeedButton11 lands on the accounts list", onMarks, [](TForm1 &f) { f.SpeedButton11Click(); },
            {"TabItem3", "TabItem6", "TitleLabel2_2", "TabItem15", "TabItem10", "aboutTab"}},
        {"SpeedButton7 moves within the section", start,
            [](TForm1 &f) {
                // Runs after go() has put the section on TabItem1. Pages count from 0, so 2 is
                // TabItem3, and the button is then expected to change just the accounts page,
                // TabItem15 to TabItem18.
                f.mainTab->setPage(2);
                f.SpeedButton7Click();
            },
            {"TabItem3", "TabItem5", "TabItem8", "TabItem18", "TabItem11", "profileTab"}},
        {"left swipe on about without the approval page", onAbout, [](TForm1 &f) { f.Tab5_LExecute(); },
            onAbout},
        {"right swipe on the profile page",
            {"TabItem7", "TabItem5", "TabItem8", "TabItem15", "TabItem10", "profileTab"},
            [](TForm1 &f) { f.Tab5_RExecute(); },
            {"TabItem4", "TabItem5", "TabItem8", "TabItem15", "TabItem10", "profileTab"}},
        {"SpeedButton5 from the card", onCard, [](TForm1 &f) { f.SpeedButton5Click(); },
            {"TabItem2", "TabItem6", "TabItem8", "TabItem15", "TabItem11", "profileTab"}},
        {"SpeedButton9 back to the rating", onMarks,
            [](TForm1 &f) {
                f.mainTab->setPage(1);
                f.SpeedButton9Click();
            },
            {"TabItem1", "TabItem5", "TitleLabel2_2", "TabItem18", "TabItem10", "aboutTab"}},
        {"SpeedButton10 to the bookmarks",
            {"TabItem3", "TabItem5", "TabItem8", "TabItem15", "TabItem11", "profileTab"},
            [](TForm1 &f) { f.SpeedButton10Click(); },
            {"TabItem2", "TabItem5", "TitleLabel2_2", "TabItem15", "TabItem11", "profileTab"}},
        {"SpeedButton13 to the history", onCorr, [](TForm1 &f) { f.SpeedButton13Click(); },
            {"TabItem3", "TabItem5", "TabItem8", "TabItem18", "TabItem10", "profileTab"}},
        {"SpeedButton14 to the correspondence",
            {"TabItem3", "TabItem5", "TabItem8", "TabItem18", "TabItem11", "profileTab"},
            [](TForm1 &f) { f.SpeedButton14Click(); },
            {"TabItem4", "TabItem5", "TabItem8", "TabItem18", "TabItem10", "profileTab"}},
        {"SpeedButton4 to the feed", onCorr, [](TForm1 &f) { f.SpeedButton4Click(); },
            {"TabItem4", "TabItem5", "TabItem8", "TabItem18", "TabItem11", "profileTab"}},
        {"SpeedButton15 to the profile",
            {"TabItem4", "TabItem5", "TabItem8", "TabItem15", "TabItem11", "aboutTab"},
            [](TForm1 &f) { f.SpeedButton15Click(); },
            {"TabItem7", "TabItem5", "TabItem8", "TabItem15", "TabItem11", "profileTab"}},
        {"SpeedButton16 to the feed",
            {"TabItem7", "TabItem5", "TabItem8", "TabItem15", "TabItem10", "profileTab"},
            [](TForm1 &f) { f.SpeedButton16Click(); },
            {"TabItem4", "TabItem5", "TabItem8", "TabItem15", "TabItem11", "profileTab"}},
        {"SpeedButton12 to about", start, [](TForm1 &f) { f.SpeedButton12Click(); },
            {"TabItem1", "TabItem5", "TabItem8", "TabItem15", "TabItem11", "aboutTab"}},
        {"right swipe on the portfolio",
            {"TabItem2", "TabItem6", "TabItem8", "TabItem15", "TabItem11", "profileTab"},
            [](TForm1 &f) { f.Tab3_RExecute(); },
            {"TabItem1", "TabItem6", "TabItem8", "TabItem15", "TabItem11", "profileTab"}},
        {"right swipe on the accounts",
            {"TabItem3", "TabItem5", "TitleLabel2_2", "TabItem15", "TabItem11", "profileTab"},
            [](TForm1 &f) { f.Tab1_RExecute(); },
            {"TabItem2", "TabItem5", "TitleLabel2_2", "TabItem15", "TabItem11", "profileTab"}},
        {"upAccount", onCard, [](TForm1 &f) { f.upAccountClick(); },
            {"TabItem3", "TabItem6", "TitleLabel2_2", "TabItem15", "TabItem11", "profileTab"}},
        {"tab strip", start, [](TForm1 &f) { f.mainTabClick(3); },
            {"TabItem4", "TabItem5", "TabItem8", "TabItem15", "TabItem11", "profileTab"}},
    };
    for (const Case &c : cases) {
        // Adds the case's label to a failure, which would otherwise show two similar strings and
        // no hint of the handler.
        SCOPED_TRACE(c.what);
        go(c.from);
        c.act(f());
        EXPECT_EQ(show(here()), show(c.to));
    }
}

// The steps build on each other: AdminTab is shown first, then debugTab, and each is hidden again
// at the end, so their order matters.
TEST_F(NavigationTest, AdminAndDeveloperPagesOnlyWhenShown)
{
    f().TabControl5->setPage(f().aboutTab);
    f().AdminTab->show();
    f().goToAdminBTClick();
    EXPECT_EQ(f().TabControl5->activePage(), f().AdminTab);
    f().SpeedButton19Click();
    EXPECT_EQ(f().TabControl5->activePage(), f().AdminTab) << "the developer pages are hidden";
    f().debugTab->show();
    f().SpeedButton19Click();
    EXPECT_EQ(f().TabControl5->activePage(), f().debugTab);
    f().SpeedButton18Click();
    EXPECT_EQ(f().TabControl5->activePage(), f().AdminTab);
    // The section is still the one the form started with, as the handlers called above changed
    // just the inner control.
    EXPECT_EQ(f().mainTab->activePage(), f().TabItem1) << "a left move never leaves the profile section";

    // The approval page goes (the next customer is no administrator) while the section shows
    // it: the section is back on its first page, never on a hidden one.
    f().AdminTab->hide();
    // debugTab is still shown at this point, yet the expected page is the first one, not a
    // neighbour of the page that went.
    EXPECT_EQ(f().TabControl5->activePage(), f().profileTab);
    f().TabControl5->setPage(f().aboutTab);
    f().debugTab->hide();
    EXPECT_EQ(f().TabControl5->activePage(), f().aboutTab) << "hiding another page moves nothing";
}

TEST_F(NavigationTest, PageDotsFollowVisiblePages)
{
    // Two pages count before anything is shown. Showing AdminTab makes three, while debugTab stays
    // hidden and uncounted.
    EXPECT_EQ(f().TabControl5->visiblePageCount(), 2);
    f().AdminTab->show();
    EXPECT_EQ(f().TabControl5->visiblePageCount(), 3);
    f().TabControl2->next();
    // The index counts from 0 among visible pages, so one step from the first page gives 1.
    EXPECT_EQ(f().TabControl2->visibleActiveIndex(), 1);
    EXPECT_TRUE(f().TabControl2->lastMoveSlides());
    f().TabControl2->setPage(f().TabItem5);
    // A step by next() is reported as sliding, a direct setPage() is not, even though both change
    // the page here.
    EXPECT_FALSE(f().TabControl2->lastMoveSlides());
}

// Neither handler is a toggle: StatusBar1Click leaves an open menu open, and ToolBar8Click leaves
// a closed one closed. Each is therefore called in both states.
TEST_F(NavigationTest, SideMenu)
{
    f().Main_Menu_BTClick();
    EXPECT_TRUE(f().leftMenu->isOpen());
    f().StatusBar1Click();
    EXPECT_TRUE(f().leftMenu->isOpen());
    f().ToolBar8Click();
    EXPECT_FALSE(f().leftMenu->isOpen());
    f().ToolBar8Click();
    EXPECT_FALSE(f().leftMenu->isOpen());
    f().StatusBar1Click();
    EXPECT_TRUE(f().leftMenu->isOpen());
}
