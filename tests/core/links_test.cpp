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
    EXPECT_EQ(platform.opened,
        (QStringList {QStringLiteral("https://merko.example"), QStringLiteral("https://merko.example/#descr"),
            f().env().config.agreementDocUrl, f().env().config.requisitesDocUrl}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(LinksTest, CardLinks)
{
    const QString company = QStringLiteral("https://merko.example?id=5");
    const QString notFound = QStringLiteral("Бизнес-план/ Проспект не найден!");
    struct Case
    {
        const char *what;
        int kvit;
        const char *prospectus;
        QStringList opened;
        QStringList messages;
        const char *companyLink = "https://merko.example?id=5";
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
            "file:///etc/passwd#https://merko.example"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        platform.opened.clear();
        dialogs.messages.clear();
        f().TitleKVIT_NUM->setTag(c.kvit);
        f().LabelOnOpenFullProfileBT->setText(QString::fromUtf8(c.companyLink));
        f().bizPlanPath->setText(QString::fromUtf8(c.prospectus));
        f().siteProfileClick();
        f().Button13Click();
        EXPECT_EQ(platform.opened, c.opened);
        EXPECT_EQ(dialogs.messages, c.messages);
    }
}

TEST_F(LinksTest, CopyButtons)
{
    QStringList selected;
    QObject::connect(form.get(), &TForm1::selectAllRequested, [&](const QString &n) { selected << n; });
    f().Button1Click(); // the placeholder it starts with
    f().escrowWMpurse->setText(QString());
    f().Button2Click(); // empty edit: still copied and reported
    f().escrowCardEdit_2->setText(QStringLiteral("5536 9137 0000 1111"));
    f().Button18Click();
    EXPECT_EQ(platform.clipboard,
        (QStringList {
            QStringLiteral("0000 0000 0000 0000"), QString(), QStringLiteral("5536 9137 0000 1111")}));
    EXPECT_EQ(dialogs.messages, QStringList(3, QStringLiteral("Скопировано в буфер!")));
    EXPECT_EQ(selected,
        (QStringList {QStringLiteral("escrowCardEdit"), QStringLiteral("escrowWMpurse"),
            QStringLiteral("escrowCardEdit_2")}));

    dialogs.messages.clear();
    f().Button15Click();
    EXPECT_EQ(platform.clipboard.size(), 3) << "signed out: the referral link is empty";
    EXPECT_TRUE(dialogs.messages.isEmpty());
    f().referalEdit->setText(QStringLiteral("https://merko.example?agid=1"));
    f().Button15Click();
    EXPECT_EQ(platform.clipboard.last(), QStringLiteral("https://merko.example?agid=1"));
    EXPECT_EQ(dialogs.messages, QStringList {QStringLiteral("Скопировано в буфер!")});
}
