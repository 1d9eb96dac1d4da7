/*
 * Calls the form's click handlers directly and checks what reaches the desktop and the user. The
 * platform object records opened links and clipboard texts, while dialogs records messages, link
 * boxes and notices. These records grow with each click, so a test that checks several steps
 * clears them in between or counts on from what is there. A link that cannot be opened, or a
 * company link that is no web page, ends up in a link box instead of among the opened ones.
 */
#include "support.h"

using namespace merko;
using namespace merko::test;

class LinksTest : public FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        f().FormCreate();
    }
};

TEST_F(LinksTest, FixedLinks)
{
    f().goToMerkoWWWClick();
    f().openAboutWWWClick();
    f().goCustAgrBTClick();
    f().goBankRekvBTClick();
    // Comparing the whole list checks the order of the clicks and that each opened exactly one
    // link.
    EXPECT_EQ(platform.opened,
        (QStringList {QStringLiteral("https://merko.example"), QStringLiteral("https://merko.example/#descr"),
            f().env().config.agreementDocUrl, f().env().config.requisitesDocUrl}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(LinksTest, CardLinks)
{
    const QString company = QStringLiteral("https://merko.example?id=5");
    const QString notFound = QStringLiteral("Бизнес-план/ Проспект не найден!");
    // Each case fills three inputs, then clicks the company button and the prospectus button. The
    // expected lists follow that order, so the company link comes before the prospectus.
    struct Case
    {
        const char *what;
        // With 0 the company button reports that no KVIT is chosen and opens nothing, although a
        // company link is set. The prospectus button still runs and gives its own message.
        int kvit;
        // A prospectus counts as found only if the text is an http or https address with a host.
        // Having http somewhere inside is not enough, and neither is the scheme without a host. A
        // scheme in capitals is accepted and the link is passed on unchanged.
        const char *prospectus;
        QStringList opened;
        QStringList messages;
        // The defaults let the cases that vary only the prospectus leave out the last two fields.
        const char *companyLink = "https://merko.example?id=5";
        QStringList links {}; // the link boxes: a link that is no web page is shown to copy
    } cases[] = {
        {"nothing opened yet", 0, "", {}, {QStringLiteral("KVIT не выбран!"), notFound}},
        {"bare file name", 12, "plan.pdf", {company}, {notFound}},
        {"http in the middle", 12, "see http://x.example/p.pdf", {company}, {notFound}},
        {"http link", 12, "http://x.example/p.pdf", {company, QStringLiteral("http://x.example/p.pdf")}, {}},
        {"https link, scheme in capitals", 12, "HTTPS://x.example/p.pdf?a=1#s",
            {company, QStringLiteral("HTTPS://x.example/p.pdf?a=1#s")}, {}},
        {"local file", 12, "file:///etc/passwd#http", {company}, {notFound}},
        {"script", 12, "javascript:alert(1)//http", {company}, {notFound}},
        {"file on a share", 12, "file://attacker.example/share/setup.exe#http", {company}, {notFound}},
        {"handler of another scheme", 12, "ms-msdt:/id PCWDiagnostic /skip force http", {company},
            {notFound}},
        {"no host", 12, "http:///etc/passwd", {company}, {notFound}},
        {"no slashes", 12, "http:plan.pdf", {company}, {notFound}},
        {"company link that is no web page", 12, "", {}, {notFound},
            "file:///etc/passwd#https://merko.example",
            {QStringLiteral("Эта ссылка не ведёт на веб-страницу, поэтому клиент её не открывает. Её можно "
                            "скопировать: | file:///etc/passwd#https://merko.example")}},
        {"no company link", 12, "", {}, {notFound}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Without clearing, the records of earlier cases would be compared with this one's.
        platform.opened.clear();
        dialogs.messages.clear();
        dialogs.links.clear();
        // The form reads the chosen KVIT from this label's tag, not from its text.
        f().TitleKVIT_NUM->setTag(c.kvit);
        f().LabelOnOpenFullProfileBT->setText(QString::fromUtf8(c.companyLink));
        f().bizPlanPath->setText(QString::fromUtf8(c.prospectus));
        f().siteProfileClick();
        f().Button13Click();
        EXPECT_EQ(platform.opened, c.opened);
        EXPECT_EQ(dialogs.messages, c.messages);
        EXPECT_EQ(dialogs.links, c.links);
    }
}

// Without a browser (or a handler for the link) nothing happens on the desktop, so the link is
// shown in a box that lets the user copy it; a link that was opened shows no box.
TEST_F(LinksTest, LinkTheDesktopCannotOpenIsShownToCopy)
{
    // From here the platform turns down every link, so both clicks must end in a link box.
    platform.refuses = true;
    f().goToMerkoWWWClick();
    f().TitleKVIT_NUM->setTag(12);
    f().bizPlanPath->setText(QStringLiteral("https://x.example/p.pdf"));
    f().Button13Click();
    const QString told
        = QStringLiteral("Не удалось открыть ссылку в браузере. Её можно скопировать и открыть вручную: | ");
    EXPECT_EQ(dialogs.links,
        (QStringList {told + QStringLiteral("https://merko.example"),
            told + QStringLiteral("https://x.example/p.pdf")}));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "the prospectus was found, it only could not be opened";

    platform.refuses = false;
    dialogs.links.clear();
    f().goToMerkoWWWClick();
    // One entry only: the refused attempts above were not recorded as opened.
    EXPECT_EQ(platform.opened, QStringList {QStringLiteral("https://merko.example")});
    EXPECT_TRUE(dialogs.links.isEmpty());
}

TEST_F(LinksTest, CopyButtons)
{
    QStringList selected;
    // Collects the names of the edits whose text the form asks to have selected.
    QObject::connect(form.get(), &TForm1::selectAllRequested, [&](const QString &n) { selected << n; });
    f().Button1Click(); // the placeholder it starts with
    f().escrowWMpurse->setText(QString());
    f().Button2Click(); // empty edit: still copied and reported
    f().escrowCardEdit_2->setText(QStringLiteral("5536 9137 0000 1111"));
    f().Button18Click();
    EXPECT_EQ(platform.clipboard,
        (QStringList {
            QStringLiteral("0000 0000 0000 0000"), QString(), QStringLiteral("5536 9137 0000 1111")}));
    // A copy needs no decision: it is told without a box.
    EXPECT_EQ(dialogs.notices, QStringList(3, QStringLiteral("Скопировано в буфер!")));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // Each copy also asks for its own edit to be selected, the empty one included.
    EXPECT_EQ(selected,
        (QStringList {QStringLiteral("escrowCardEdit"), QStringLiteral("escrowWMpurse"),
            QStringLiteral("escrowCardEdit_2")}));

    // Only the notices are cleared. The clipboard record keeps its three entries, so a size of 3
    // after the next click means that nothing was copied.
    dialogs.notices.clear();
    f().Button15Click();
    EXPECT_EQ(platform.clipboard.size(), 3) << "signed out: the referral link is empty";
    EXPECT_TRUE(dialogs.notices.isEmpty());
    // Once the edit has text, the same button copies and reports. Unlike Button2Click, it does
    // nothing when the edit is empty.
    f().referalEdit->setText(QStringLiteral("https://merko.example?agid=1"));
    f().Button15Click();
    EXPECT_EQ(platform.clipboard.last(), QStringLiteral("https://merko.example?agid=1"));
    EXPECT_EQ(dialogs.notices, QStringList {QStringLiteral("Скопировано в буфер!")});
}
