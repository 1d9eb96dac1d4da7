/*
 * Checks polling and commands against a live service process. A section's list keeps a checksum in
 * its tagString, and a section comes again only when that checksum no longer matches, so the tests
 * compare tags and raw replies around a poll. After a sign-in, two polls are needed before both
 * the cookie and the sections are there. The last two tests cover replies in another charset and a
 * service that stops and comes back.
 */
#include "ops/exchange.h"
#include "service.h"

#include <QRegularExpression>

using namespace merko;
using namespace merko::test;

using SyncE2E = ServiceTest;

TEST_F(SyncE2E, PublicSectionsComeOnceThenOnlyWhatChanged)
{
    form->debugTab->show(); // raw replies go to the memo
    ASSERT_TRUE(poll());
    const QString first = form->Memo1->text();
    EXPECT_TRUE(first.contains(QStringLiteral("</rating>")));
    const QString rating = form->ratingLB->tagString();
    const QString feed = form->forumLB->tagString();
    ASSERT_FALSE(rating.isEmpty());
    ASSERT_FALSE(feed.isEmpty());
    EXPECT_FALSE(form->session.parsCheckSum.isEmpty());

    ASSERT_TRUE(poll());
    // The memo grows with each reply, so cutting off the earlier length leaves only the newest: if
    // the first reply took 900 characters and the second 100, the third starts at 1000.
    const QString second = form->Memo1->text().mid(first.size());
    EXPECT_FALSE(second.contains(QStringLiteral("</rating>"))) << "an unchanged section is left out";
    EXPECT_FALSE(second.contains(QStringLiteral("drCheckSum")));
    EXPECT_EQ(form->ratingLB->tagString(), rating);

    form->ratingLB->setTagString(QStringLiteral("0")); // a reset checksum never matches
    ASSERT_TRUE(poll());
    EXPECT_TRUE(form->Memo1->text().mid(first.size() + second.size()).contains(QStringLiteral("</rating>")));
    // The content did not change, so the section sent again restores the same checksum.
    EXPECT_EQ(form->ratingLB->tagString(), rating);
}

TEST_F(SyncE2E, CommandIsSeenByTheNextRefresh)
{
    signIn(QStringLiteral("investor@merko.example"));
    ASSERT_TRUE(poll()); // the record
    ASSERT_TRUE(poll()); // the sections
    const QString marks = form->markLB->tagString();
    ASSERT_FALSE(marks.isEmpty());

    // Bookmark an instrument through the command exchange.
    const auto reply = exchange(*form, Command::MakeMark,
        {QStringLiteral("mob=4"), QStringLiteral("comm=17"), QStringLiteral("cookie=") + form->cookie->text(),
            QStringLiteral("order=1"), QStringLiteral("newDr=51")});
    ASSERT_TRUE(reply.has_value()) << dialogs.messages.join(u'|').toStdString();
    bool done = false;
    // The callback both records that it was called and returns true; done stays false if
    // walkReply() never reaches it.
    walkReply(*form, *reply, [&](const QString &) { return done = true; });
    EXPECT_TRUE(done) << dialogs.messages.join(u'|').toStdString();

    ASSERT_TRUE(poll());
    EXPECT_NE(form->markLB->tagString(), marks) << "the bookmarks section came with a new checksum";
}

TEST(SyncE2EWire, Windows1251RepliesDecode)
{
    // Declared before the service so that it is destroyed after it: the child process is killed
    // before its outbox directory goes.
    QTemporaryDir dir;
    Service service(dir.filePath(QStringLiteral("outbox.txt")),
        {QStringLiteral("--charset"), QStringLiteral("windows-1251")});
    ASSERT_GT(service.port(), 0);
    const auto transport = makeHttpTransport(service.url(), QStringLiteral("test"));
    const PostResult r = transport->post({QStringLiteral("mob=4"), QStringLiteral("comm=25"),
        QStringLiteral("logEmail=nobody@merko.example")});
    ASSERT_TRUE(r.ok) << r.failure.toStdString();
    EXPECT_TRUE(r.text().contains(QStringLiteral("#noMail")));
    // Russian text read back through the declared charset.
    EXPECT_TRUE(r.text().contains(QRegularExpression(QStringLiteral("[А-Яа-я]{3,}"))))
        << r.text().toStdString();
}

TEST_F(SyncE2E, StoppedServiceShowsTheOfflineBandWithBackOffAndItsReturnEndsIt)
{
    ASSERT_TRUE(poll());
    EXPECT_TRUE(form->freshLabel->text().startsWith(QStringLiteral("Обновлено ")))
        << form->freshLabel->text().toStdString();
    EXPECT_FALSE(form->offlineBand->isVisible());

    // The service stops; each tick's post is refused.
    const int port = service->port();
    // Destroying the object kills the process, so the port had to be read first.
    service.reset();
    QList<int> intervals;
    for (int i = 1; i <= 5; ++i) {
        form->Timer1Timer();
        // Read before this tick's failure is awaited, so the fifth entry, 90000, is the interval
        // with four failures counted.
        intervals << form->Timer1->interval();
        ASSERT_TRUE(waitFor(*form, [&] { return form->freshness.failuresInARow() == i; })) << i;
        EXPECT_EQ(form->offlineBand->isVisible(), i >= 3) << i;
    }
    EXPECT_EQ(intervals, (QList<int> {45000, 45000, 45000, 45000, 90000}));
    EXPECT_TRUE(form->offlineBand->text().startsWith(QStringLiteral("Нет связи с сервером.")));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'|').toStdString();

    // It comes back on the same port: the next poll ends the band and the back-off.
    service = std::make_unique<Service>(dir.filePath(QStringLiteral("outbox.txt")),
        QStringList {QStringLiteral("--port"), QString::number(port)});
    // Service passes "--port 0" first and appends the extra arguments, so this also proves that
    // the later --port wins. On another port the window, which keeps the old URL, could not reach
    // the service.
    ASSERT_EQ(service->port(), port);
    ASSERT_TRUE(poll());
    EXPECT_FALSE(form->offlineBand->isVisible());
    EXPECT_EQ(form->Timer1->interval(), 45000);
}
