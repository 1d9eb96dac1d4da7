/*
 * Checks what the window looks like straight after FormCreate, how the remembered address and
 * cookie are read from the settings file and written back, and how the developer gesture, the back
 * key and closing behave. FormCreate reads the settings file, so a test that cares about its
 * contents must put them in place before that call. The settings tests work on real entries in a
 * temporary directory, including links, a pipe and a directory, and look at the disk afterwards as
 * well as at the controls. Two of them call SettingsFile::write directly, without going through
 * the form.
 */
#include "app/startup.h"
#include "support.h"
#include "window/settings_file.h"

#include <QFileInfo>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

#include <functional>
#include <variant>

using namespace merko;
using namespace merko::test;

// P2 is the locale's decimal mark and P1 the other one of the pair. P1 is not the locale's own
// grouping mark: Russian groups digits with a space, yet "." is expected here.
TEST(Separators, FollowTheLocaleDecimalMark)
{
    struct Case
    {
        QLocale locale;
        const char *p1, *p2;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), ",", "."},
        {QLocale(QLocale::C), ",", "."},
        {QLocale(QLocale::Russian, QLocale::Russia), ".", ","},
        {QLocale(QLocale::German, QLocale::Germany), ".", ","},
    };
    for (const Case &c : cases) {
        const Separators s = probeSeparators(c.locale);
        EXPECT_EQ(s.P1, QLatin1String(c.p1)) << c.locale.name().toStdString();
        EXPECT_EQ(s.P2, QLatin1String(c.p2)) << c.locale.name().toStdString();
    }
}

using StartupTest = FormTest;

TEST_F(StartupTest, UserAgentAndAboutLabel)
{
    f().FormCreate();
    EXPECT_EQ(f().session._UserAgent, QStringLiteral("Mozilla/3.0 (MERKOAPP Mobile App) v_MSW v1.191"));
    EXPECT_EQ(f().aboutName->text(), QStringLiteral("Cross-platform mobile app. «KOLTRAN» v1.191"));
}

TEST_F(StartupTest, StartsOnTheRatingWithHiddenDeveloperPagesAndClosedMenu)
{
    f().FormCreate();
    EXPECT_EQ(f().mainTab->activePage(), f().TabItem1);
    EXPECT_EQ(f().TabControl2->activePage(), f().TabItem5);
    EXPECT_EQ(f().TabControl1->activePage(), f().TabItem15);
    EXPECT_EQ(f().TabControl3->activePage(), f().TabItem8);
    EXPECT_EQ(f().TabControl4->activePage(), f().TabItem11) << "the feed section opens on its feed";
    EXPECT_EQ(f().TabControl5->activePage(), f().profileTab);
    EXPECT_FALSE(f().leftMenu->isOpen());
    EXPECT_FALSE(f().winTab->isVisible());
    EXPECT_TRUE(f().mainTab->isVisible());
    EXPECT_FALSE(f().exitBT->isVisible());
    EXPECT_TRUE(f().EnterBT->isVisible());
    // A braced list in a range-for needs a single element type, hence the casts of the pages to
    // Control *.
    for (Control *c : {static_cast<Control *>(f().AdminTab), static_cast<Control *>(f().debugTab),
             static_cast<Control *>(f().custTab), static_cast<Control *>(f().systemTab),
             static_cast<Control *>(f().system2), f().goToAdminBT, f().ListBoxGroupHeader4, f().ListBoxItem26,
             f().AniIndicator2, f().pasLoad, f().pasLoaded, f().cameraButton})
        EXPECT_FALSE(c->isVisible()) << c->objectName().toStdString();
    EXPECT_EQ(f().TabControl5->visiblePageCount(), 2);
    EXPECT_EQ(f().ListBoxItem66->height(), 1);
    EXPECT_EQ(f().ListBoxItem65->height(), 74);
    EXPECT_EQ(f().ListBoxItem26->height(), 35);
    EXPECT_TRUE(f().Timer1->isEnabled());
    // The first tick is due one second after the start.
    EXPECT_EQ(f().Timer1->interval(), 1000);
    const QStringList captions = {f().TabItem1->text(), f().TabItem2->text(), f().TabItem3->text(),
        f().TabItem4->text(), f().TabItem7->text()};
    EXPECT_EQ(captions,
        (QStringList {QStringLiteral("Рейтинг"), QStringLiteral("Портфель"), QStringLiteral("Счета"),
            QStringLiteral("Лента"), QStringLiteral("Профиль")}));
}

// Each case plants an entry at the settings path, starts a new form on it, checks what was read,
// then writes new settings over it. A file of exactly maxFileBytes is still read, its padding
// falling after the second line, while one byte more makes the form start as if nothing were
// remembered.
TEST_F(StartupTest, SettingsFileCases)
{
    // What another local user might leave at the name: the file a link points to stays
    // unread and unwritten.
    const QByteArray outside("victim@merko.example\r\nSECRET\r\n");
    const QString outsidePath = dir.filePath(QStringLiteral("outside.txt"));
    // An ASSERT inside a lambda leaves only the lambda, so a plant that fails is reported but the
    // case still runs on.
    const auto linkTo = [this](const QString &target) { ASSERT_TRUE(QFile::link(target, iniPath())); };
    using Plant = std::function<void()>;
    // A null memoLine marks the entries that are refused: they add neither the "found" nor the
    // "not found" line. The session flag is set just for the rows whose file has a cookie on its
    // second line, since an address alone does not count as signed in.
    struct Case
    {
        const char *name;
        // An empty QByteArray is not the same as no value: it plants a file of zero bytes, which
        // is found, while monostate leaves the name free.
        std::variant<std::monostate, QByteArray, Plant> file; // nothing, bytes, or a planted entry
        const char *email, *cookie;
        const char *memoLine; // nullptr: nothing added
        bool session = false; // a remembered session: the menu offers "Выход" instead of "Войти"
        bool writable = true; // a later write replaces the entry
    } cases[] = {
        {"missing", {}, "", "", "Can not find INI file!"},
        {"two lines", QByteArray("ivan@merko.example\r\nabc123\r\n"), "ivan@merko.example", "abc123",
            "INI файл найден! (ivan@merko.example)", true},
        {"one line", QByteArray("ivan@merko.example\r\n"), "ivan@merko.example", "",
            "INI файл найден! (ivan@merko.example)"},
        {"one line without ending", QByteArray("ivan@merko.example"), "ivan@merko.example", "",
            "INI файл найден! (ivan@merko.example)"},
        {"empty", QByteArray(), "", "", "INI файл найден! ()"},
        {"bare LF endings", QByteArray("a@b.c\nzz\n"), "a@b.c", "zz", "INI файл найден! (a@b.c)", true},
        {"at the size limit", QByteArray("a@b.c\r\nzz\r\n").leftJustified(SettingsFile::maxFileBytes, ' '),
            "a@b.c", "zz", "INI файл найден! (a@b.c)", true},
        {"over the size limit",
            QByteArray("a@b.c\r\nzz\r\n").leftJustified(SettingsFile::maxFileBytes + 1, ' '), "", "",
            nullptr},
        {"200 MB", Plant([this] {
             ASSERT_TRUE(QFile(iniPath()).open(QIODevice::WriteOnly));
             // Resizing sets the length, 200 × 1048576 = 209715200 bytes, without the test having
             // to write that much data.
             ASSERT_TRUE(QFile::resize(iniPath(), 200 << 20));
         }),
            "", "", nullptr},
        {"link to a file", Plant([&] { linkTo(outsidePath); }), "", "", nullptr},
        {"link to nothing", Plant([&] { linkTo(dir.filePath(QStringLiteral("gone"))); }), "", "", nullptr},
        {"link to /dev/zero", Plant([&] { linkTo(QStringLiteral("/dev/zero")); }), "", "", nullptr},
        {"pipe", Plant([this] { ASSERT_EQ(::mkfifo(QFile::encodeName(iniPath()).constData(), 0600), 0); }),
            "", "", nullptr},
        {"directory", Plant([this] { ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("merko.ini"))); }), "",
            "", nullptr, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears whatever the previous case left. The first call removes a file, link or pipe and
        // the second an empty directory; the one that does not apply simply fails.
        QFile::remove(iniPath());
        QDir(dir.path()).rmdir(QStringLiteral("merko.ini"));
        {
            // Restored for each case, so damage done in one cannot show up in the next. The inner
            // scope closes the file, and so flushes it, before the form can reach it through a
            // link.
            QFile file(outsidePath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(outside);
        }
        if (const auto *bytes = std::get_if<QByteArray>(&c.file))
            writeIni(*bytes);
        else if (const auto *plant = std::get_if<Plant>(&c.file))
            (*plant)();
        // Runs the fixture's set-up again to get a fresh form for this case, as the framework does
        // so only once per test.
        SetUp();
        dialogs.messages.clear();
        f().FormCreate();
        EXPECT_EQ(f().Edit_Email->text(), QString::fromUtf8(c.email));
        EXPECT_EQ(f().cookie->text(), QString::fromUtf8(c.cookie));
        EXPECT_EQ(f().Memo1->text(),
            QStringLiteral("Debug memo")
                + (c.memoLine ? QStringLiteral("\n") + QString::fromUtf8(c.memoLine) : QString()));
        EXPECT_TRUE(dialogs.messages.isEmpty());
        // The sign-out button is on show only with the keypad row that carries it.
        EXPECT_EQ(f().exitBT->isVisible() && f().Panel6->isVisible() && f().GridPanelLayout2->isVisible(),
            c.session);
        EXPECT_EQ(f().EnterBT->isVisible(), !c.session);

        // The next write of the file replaces the entry at the name and nothing behind it.
        EXPECT_EQ(f().writeSettings(QStringLiteral("new@merko.example"), QStringLiteral("NEW")), c.writable);
        const QFileInfo written(iniPath());
        if (c.writable) {
            EXPECT_FALSE(written.isSymLink());
            EXPECT_TRUE(written.isFile());
            EXPECT_EQ(iniBytes(), QByteArray("new@merko.example\r\nNEW\r\n"));
            // Masks out the owner's read and write bits; Qt reports them under both Owner and
            // User. Whatever is left, be it a group, other or execute bit, fails the check.
            EXPECT_EQ(written.permissions()
                    & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                QFileDevice::Permissions());
        } else {
            EXPECT_TRUE(written.isDir());
        }
        EXPECT_EQ(QFileInfo(outsidePath).size(), outside.size());
        QFile target(outsidePath);
        ASSERT_TRUE(target.open(QIODevice::ReadOnly));
        EXPECT_EQ(target.readAll(), outside);
        // The two entries are the settings file and outside.txt. The System and Hidden filters
        // make the listing include special files, broken links and dot files, so a temporary file
        // left behind would be counted.
        EXPECT_EQ(QDir(dir.path())
                      .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)
                      .size(),
            2)
            << "nothing left beside the file and the outside one";
    }
}

TEST_F(StartupTest, SettingsFileIsWrittenWithCrLfForTheOwnerOnly)
{
    ASSERT_TRUE(SettingsFile::write(
        QDir(dir.path()), QStringLiteral("ivan@merko.example"), QStringLiteral("c00k1e")));
    EXPECT_EQ(iniBytes(), QByteArray("ivan@merko.example\r\nc00k1e\r\n"));
    const QFileInfo info(iniPath());
    EXPECT_EQ(
        info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
        QFileDevice::Permissions());
    EXPECT_TRUE(info.permissions() & QFile::ReadOwner);
}

TEST_F(StartupTest, FailedSettingsWriteLeavesThePreviousFileWhole)
{
    writeIni("old@merko.example\r\nold\r\n");
    // The disk takes no more than 8 bytes per file from now on: the new contents cannot be written
    // in full beside the old file, which must then stay as it was (a write in place would have
    // cut it already). The limit holds for root too.
    rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write fails with an error instead, which is the case under test.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards. The new contents take 24 bytes, three times what is allowed.
    rlimit small = before;
    small.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written
        = SettingsFile::write(QDir(dir.path()), QStringLiteral("new@merko.example"), QStringLiteral("new"));
    ::setrlimit(RLIMIT_FSIZE, &before);
    // The signal is restored after the limit, and both before the checks, so that nothing the test
    // framework writes to a file falls under the 8 bytes.
    std::signal(SIGXFSZ, previousSignal);

    EXPECT_FALSE(written);
    EXPECT_EQ(iniBytes(), QByteArray("old@merko.example\r\nold\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no half-written file is left";
}

// Clicks on the image and DebugExecute feed the same counter: debugThreshold - 1 clicks change
// nothing, and the one call after them opens the pages and sets the count back to 0.
TEST_F(StartupTest, DeveloperPagesAppearAtTheThresholdOnly)
{
    f().FormCreate();
    for (int i = 1; i < Startup::debugThreshold; ++i)
        f().Image25Click();
    EXPECT_FALSE(f().debugTab->isVisible());
    f().DebugExecute();
    EXPECT_TRUE(f().debugTab->isVisible());
    EXPECT_TRUE(f().custTab->isVisible());
    EXPECT_TRUE(f().systemTab->isVisible());
    EXPECT_TRUE(f().TabControl5->showTabs());
    EXPECT_EQ(f().session.needDebugCnt, 0);
    f().DebugExecute();
    EXPECT_EQ(f().session.needDebugCnt, 0) << "further gestures do nothing";
}

// A return value of 0 means the key was consumed; any other key code is handed back unchanged. The
// key is consumed only when the card is open and the rating section is on show.
TEST_F(StartupTest, BackKeyReturnsFromTheCardOnly)
{
    f().FormCreate();
    EXPECT_EQ(f().FormKeyUp(Startup::backKey), Startup::backKey) << "not consumed on the rating list";
    f().TabControl2->next();
    EXPECT_EQ(f().FormKeyUp(Startup::backKey), 0);
    EXPECT_EQ(f().TabControl2->activePage(), f().TabItem5);
    // The card is opened again before the section changes, so the key is passed on because of the
    // section and not because the card is closed.
    f().TabControl2->next();
    f().mainTab->setPage(f().TabItem2);
    EXPECT_EQ(f().FormKeyUp(Startup::backKey), Startup::backKey) << "other sections keep the key";
    EXPECT_EQ(f().FormKeyUp(65), 65);
}

// Closing asks to quit exactly once and hands nothing to the platform to open.
TEST_F(StartupTest, CloseEndsOnlyThisProcess)
{
    f().FormCreate();
    f().FormClose();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(platform.opened.isEmpty());
}
