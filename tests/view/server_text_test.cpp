// Texts that come from the server (names, list lines, totals, rates, card values, picker items,
// messages) are drawn as typed: markup in them is shown, never obeyed. A picture tag in a
// company name or a feed message must not make the client fetch the picture, and a font tag
// must not restyle the window.

#include "view_fixture.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

using namespace merko;
using namespace merko::test;

namespace {

// A web server on the loopback interface that only counts who connects to it.
class ConnectionCounter
{
public:
    ConnectionCounter()
    {
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                ++connections;
                socket->close();
                socket->deleteLater();
            }
        });
    }

    QTcpServer server;
    int connections = 0;
};

class ServerTextView : public ViewTest
{
protected:
    // The text a hostile server sends for one kind of text: a picture on the counter above and
    // a font tag, with the kind's name in it.
    QString raw(const char *kind) const
    {
        return QStringLiteral("<img src=\"http://127.0.0.1:%1/%2.png\"><font size=7 color=red>%2</font>")
            .arg(web.server.serverPort())
            .arg(QLatin1String(kind));
    }
    // The same text as it stands in the reply's XML.
    QString xml(const char *kind) const { return raw(kind).toHtmlEscaped(); }

    QString customerReply() const
    {
        return QStringLiteral(
            "<r><customer cookie='K' appMerkoSRVver='%1' email='ivan@merko.example' custID='77' "
            "compID='1234' fioLat='Ivanov Ivan' birthday='01.05.1980' company_name=\"%2\" rating1='A' "
            "rating2='B' compStatus='1' cust_status='2' lang='ru' adm='0' bandays='0' privatebiz='0' "
            "cukVG='v' access_rights='r' custphone='+79001234567' citizenship='643' "
            "passport_id='4500 123456' passport_issued=\"%3\" cus_tin='7700' snils='123' "
            "statusTXT=\"%4\" statCurr='3' timeOffset='3' wmPurseUSD='Z1' wmPurseEUR='E1' "
            "wmPurseRUR='R1' escrowCardRUR='1111' escrowCardRUR_2='2222' invMailStop='0' "
            "selfEmployed='1' passScan='0' custCheckSum='cs9' countryNdfl='13' countryNalog='0'>"
            "%5</customer></r>")
            .arg(form->session.MERKOver, xml("company"), xml("issued"), xml("status"), xml("fio"));
    }

    QString refreshReply() const
    {
        const QString four = QStringLiteral("str1=\"%1\" str2=\"%1\" str3=\"%1\" str4=\"%1\"");
        return QStringLiteral("<r>")
            + QStringLiteral("<rating aggType='1' drCompID='101' drStatus='2' drType='0' %1>51</rating>")
                  .arg(four.arg(xml("rating")))
            + QStringLiteral(
                "<mark aggType='1' drCompID='101' drStatus='2' drType='0' mark_id='9' %1>52</mark>")
                  .arg(four.arg(xml("bookmark")))
            + QStringLiteral("<portfel kusSum='1000.00' dr_id='51' drCompID='101' aggType='1' drStatus='2' "
                             "drType='0' kusStatus='1' %1 str5=\"%2\">7</portfel>")
                  .arg(four.arg(xml("holding")), xml("holding"))
            + QStringLiteral("<acc accCurr='3' accCurrTxt='RUR' accReady='1000.00' %1 str5=\"%2\"/>")
                  .arg(four.arg(xml("account")), xml("account"))
            + QStringLiteral("<trans sum='-5' curr='3' confirm='0' %1>5001</trans>")
                  .arg(four.arg(xml("transaction")))
            + QStringLiteral("<forum for_id='5' forCode='2' str1=\"%1\" str2=\"%1\" str3=\"%1\">%2</forum>")
                  .arg(xml("feedHeader"), xml("feedMessage"))
            + QStringLiteral("<country country_num='643'>%1</country>").arg(xml("country"))
            + QStringLiteral("<currPars bid=\"%1\" ask=\"%1\">USD/RUR</currPars>").arg(xml("rate"))
            + QStringLiteral("<readyTotSum>%1</readyTotSum><balanceTotSum>%1</balanceTotSum>"
                             "<waitRechTotSum>%1</waitRechTotSum><blockTotSum>%1</blockTotSum>")
                  .arg(xml("accountTotal"))
            + QStringLiteral("<portfelVolume>%1</portfelVolume><portf_RUR>%1</portf_RUR>"
                             "<portfelNakopleno>%1</portfelNakopleno><totTakeProfit>%1</totTakeProfit>"
                             "<portfelSale>%1</portfelSale>")
                  .arg(xml("portfolioTotal"))
            + QStringLiteral("</r>");
    }

    QString cardReply() const
    {
        return QStringLiteral("<r><kvit availableSum='1 234.56 RUR' compName=\"%1\" drComm=\"%2\" "
                              "currTXT=\"%2\" risk=\"%2\" INFcurrTXT=\"%2\"/></r>")
            .arg(xml("company"), xml("card"));
    }

    // Looks at every text item of the view that holds a picture tag: its format, and that it
    // is as wide as its text typed out (a text read as markup shows far less).
    void look()
    {
        static const QRegularExpression kinds(QStringLiteral("/(\\w+)\\.png"));
        for (QObject *o : viewObjects()) {
            if (!o->inherits("QQuickText"))
                continue;
            const QString text = o->property("text").toString();
            if (!text.contains(QLatin1String("<img")))
                continue;
            QStringList found;
            for (auto it = kinds.globalMatch(text); it.hasNext();)
                found << it.next().captured(1);
            seen.unite(QSet<QString>(found.cbegin(), found.cend()));
            const QString where = found.join(u'+') + QStringLiteral(" in ")
                + QString::fromLatin1(o->metaObject()->className()) + u' ' + o->objectName();
            if (o->property("textFormat").toInt() != Qt::PlainText)
                obeyed << where;
            const qreal typedOut = QFontMetricsF(o->property("font").value<QFont>()).horizontalAdvance(text);
            const qreal width = o->property("implicitWidth").toReal();
            if (qAbs(width - typedOut) > 0.05 * typedOut + 2)
                narrow << QStringLiteral("%1: %2 wide, typed out %3").arg(where).arg(width).arg(typedOut);
        }
    }

    void showPage(int section, Page *page)
    {
        form->mainTabClick(section);
        if (page)
            qobject_cast<TabControl *>(form->c(form->parentOf(page->objectName())))->setPage(page);
        settleView();
        look();
    }

    ConnectionCounter web;
    QSet<QString> seen; // the kinds of text found on screen
    QStringList obeyed; // text items that read their text as markup
    QStringList narrow; // text items whose width is not that of their text
};

} // namespace

TEST_F(ServerTextView, MarkupInServerTextIsShownAsTyped)
{
    ASSERT_TRUE(web.server.isListening());
    handOver(3, customerReply());
    handOver(1, refreshReply());
    handOver(2, cardReply());
    ASSERT_EQ(dialogs.messages, QStringList()) << "every reply was read";
    EXPECT_EQ(form->user->text(), raw("fio") + QStringLiteral(" (") + raw("company") + u')');

    showPage(0, form->TabItem5);
    showPage(0, form->TabItem6);
    showPage(1, form->TabItem8);
    showPage(1, form->TitleLabel2_2);
    showPage(2, form->TabItem15);
    showPage(2, form->TabItem18);
    showPage(3, form->TabItem11);
    showPage(4, form->profileTab);

    // The citizenship picker's list, and a message box with a server's text.
    QObject *picker = named(QStringLiteral("citizenshipCB"))->property("popup").value<QObject *>();
    ASSERT_NE(picker, nullptr);
    QMetaObject::invokeMethod(picker, "open");
    ASSERT_TRUE(waitFor([&] { return picker->property("opened").toBool(); }));
    look();
    QMetaObject::invokeMethod(picker, "close");
    ASSERT_TRUE(waitFor([&] { return !picker->property("visible").toBool(); }));

    QString boxText;
    onceReady([&] { return named(QStringLiteral("messageBox"))->property("opened").toBool(); },
        [&] {
            look();
            boxText = named(QStringLiteral("messageBox"))->property("text").toString();
            QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(QStringLiteral("messageBoxOk")));
        });
    boxes.message(raw("message"));
    EXPECT_EQ(boxText, raw("message"));

    const QStringList kinds = lines(
        {"fio", "company", "status", "rating", "bookmark", "holding", "account", "transaction", "feedHeader",
            "feedMessage", "country", "rate", "accountTotal", "portfolioTotal", "card", "message"});
    for (const QString &kind : kinds)
        EXPECT_TRUE(seen.contains(kind)) << "no text item shows the " << kind.toStdString() << " text";
    EXPECT_EQ(obeyed, QStringList()) << "read as markup";
    EXPECT_EQ(narrow, QStringList()) << "drawn other than typed";

    // A picture in a text read as markup is fetched a moment later; none may be.
    settleView();
    EXPECT_EQ(web.connections, 0) << "pictures named in server text were fetched";
}
