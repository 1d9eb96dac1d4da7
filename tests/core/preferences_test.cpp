/*
 * Checks that preferences are read key by key, that an unknown, unreadable or out-of-range entry
 * leaves the default, and that a saved file reads back equal. Parsing works on bytes alone; saving
 * and loading use a temporary directory that is removed at the end of the test.
 */
#include "window/preferences.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace merko {
namespace {

TEST(Preferences, ReadsWhatItKnowsAndKeepsDefaultsForTheRest)
{
    struct Case
    {
        const char *name;
        QByteArray file;
        bool notifications;
        bool discreet;
        QRect geometry;
    };
    // The defaults are notifications on, discreet off and a null rectangle, so a refused value
    // shows as one of these: discreet=2 stays false, and a geometry of three numbers is dropped
    // whole. A negative position such as -5 is valid; it is the size that is limited.
    const Case cases[] = {
        {"empty", "", true, false, {}},
        {"all set", "notifications=0\ndiscreet=1\ngeometry=10,20,800,600\n", false, true,
            QRect(10, 20, 800, 600)},
        {"CR LF and blanks", "discreet = 1\r\n\r\ngeometry= -5,0,423,647\r\n", true, true,
            QRect(-5, 0, 423, 647)},
        {"unknown keys and lines ignored", "theme=dark\njunk\n=1\ndiscreet=1\n", true, true, {}},
        {"unreadable values keep the default", "notifications=yes\ndiscreet=2\ngeometry=1,2,3\n", true, false,
            {}},
        {"no empty or absurd size", "geometry=0,0,0,600\n", true, false, {}},
        {"absurd size", "geometry=0,0,999999,600\n", true, false, {}},
    };
    for (const Case &c : cases) {
        const Preferences p = Preferences::parse(c.file);
        EXPECT_EQ(p.notifications, c.notifications) << c.name;
        EXPECT_EQ(p.discreet, c.discreet) << c.name;
        EXPECT_EQ(p.geometry, c.geometry) << c.name;
    }
}

TEST(Preferences, SavedFileIsReadBackAndReplacesTheOldOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir d(dir.path());
    EXPECT_EQ(Preferences::load(d), Preferences()) << "no file: the defaults";

    Preferences p;
    p.notifications = false;
    p.discreet = true;
    p.geometry = QRect(100, 50, 1024, 700);
    ASSERT_TRUE(p.save(d));
    EXPECT_EQ(Preferences::load(d), p);
    const QFile file(d.filePath(QString::fromLatin1(Preferences::fileName)));
    // The mask keeps three permission bits, and none may be set: others can neither read nor write
    // the file, and the group cannot read it.
    EXPECT_EQ(
        file.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup), QFile::Permissions());

    p.discreet = false;
    ASSERT_TRUE(p.save(d));
    EXPECT_EQ(Preferences::load(d), p);
}

} // namespace
} // namespace merko
