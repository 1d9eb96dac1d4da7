// merko-tour: the client, driven over a running service, saves a picture of each of its pages.
// It signs in as the given investor (reading the PIN the service "e-mails" to the outbox file),
// then opens each section, page and window as a user would, through the window's own handlers,
// and saves the window as drawn: the same window, view, transport and service as the client.
// The message boxes are the window's own; the tour answers them ("Нет", "OK") after a look.
//
//   merko-tour --server URL --outbox FILE --email E --out DIR [--name PREFIX] [--admin]

#include "app/form1.h"
#include "net/background_requests.h"
#include "net/transport.h"
#include "qml/main_window.h"
#include "qml_dialogs.h"
#include "ui/list_box.h"
#include "ui/tab_control.h"
#include "window/config.h"
#include "window/platform.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <functional>

Q_IMPORT_QML_PLUGIN(MerkoPlugin)

namespace {

using namespace merko;

// The desktop, for a tour: it opens nothing and keeps nothing.
class QuietPlatform : public Platform
{
public:
    void openUrl(const QString &) override { }
    void setClipboardText(const QString &) override { }
    QString pickImage() override { return {}; }
};

class Tour
{
public:
    Tour(QQuickWindow *window, TForm1 &form, QString outDir, QString prefix)
        : m_window(window), m_form(form), m_out(std::move(outDir)), m_prefix(std::move(prefix))
    {
        // Each box the window shows is looked at, pictured when the tour asked for it, then
        // answered "Нет" (or "OK").
        auto *boxes = new QTimer(window);
        boxes->setInterval(100);
        QObject::connect(boxes, &QTimer::timeout, window, [this] { answerOpenBox(); });
        boxes->start();
    }

    // Runs the event loop until `condition` holds; false after `ms`.
    static bool waitUntil(const std::function<bool()> &condition, int ms = 15000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > ms)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    // Lets slides and fades end.
    static void settle(int ms = 800)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    bool idle() const { return !m_form.isBusy() && !boxOpen(); }

    void shoot(const QString &name)
    {
        settle();
        const QString file = QDir(m_out).filePath(m_prefix + name + QStringLiteral(".png"));
        if (m_window->grabWindow().save(file))
            std::printf("%s\n", qPrintable(file));
        else
            fail(QStringLiteral("could not save ") + file);
    }

    // The next box the window shows is pictured as `name` before it is answered.
    void shootNextBox(const QString &name) { m_boxPicture = name; }

    // Presses what asks a question, pictures the question as `name` and waits for its answer.
    void shootQuestion(const QString &name, const std::function<void()> &press)
    {
        shootNextBox(name);
        press();
        if (!waitUntil([this] { return idle(); }))
            fail(QStringLiteral("the question stayed: ") + name);
    }

    static void fail(const QString &why)
    {
        std::fprintf(stderr, "merko-tour: %s\n", qPrintable(why));
        std::fflush(stderr);
        std::exit(1);
    }

    void expect(bool ok, const char *what)
    {
        if (!ok)
            fail(QString::fromUtf8(what));
    }

private:
    QObject *box() const { return m_window->findChild<QObject *>(QStringLiteral("messageBox")); }
    bool boxOpen() const
    {
        QObject *b = box();
        return b && b->property("opened").toBool();
    }

    void answerOpenBox()
    {
        if (!boxOpen()) {
            m_boxSeen.invalidate();
            return;
        }
        if (!m_boxSeen.isValid()) {
            m_boxSeen.start();
            return;
        }
        if (m_boxSeen.elapsed() < 700 || m_answering)
            return;
        m_answering = true;
        if (!m_boxPicture.isEmpty()) {
            const QString file = QDir(m_out).filePath(m_prefix + m_boxPicture + QStringLiteral(".png"));
            if (m_window->grabWindow().save(file))
                std::printf("%s\n", qPrintable(file));
            m_boxPicture.clear();
        }
        QMetaObject::invokeMethod(box(), "answer", Q_ARG(QVariant, false));
        m_boxSeen.invalidate();
        m_answering = false;
    }

    QQuickWindow *m_window;
    TForm1 &m_form;
    QString m_out, m_prefix, m_boxPicture;
    QElapsedTimer m_boxSeen;
    bool m_answering = false;
};

// The PIN the service last mailed to `email`, from its outbox file ("<email> <pin>" lines).
QString lastPin(const QString &outbox, const QString &email)
{
    QFile file(outbox);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QString pin;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(u' ', Qt::SkipEmptyParts);
        if (parts.size() == 2 && parts[0] == email)
            pin = parts[1];
    }
    return pin;
}

// Shows a page as its tab and page buttons would, and saves it as `name` unless that is empty.
void showPage(Tour &tour, TForm1 &f, int section, TabControl *tabs, Page *page, const QString &name = {})
{
    f.winTab->hide();
    f.mainTab->show();
    f.mainTabClick(section);
    tabs->setPage(page);
    if (name.isEmpty())
        Tour::settle();
    else
        tour.shoot(name);
}

void investorTour(Tour &tour, TForm1 &f)
{
    showPage(tour, f, 0, f.TabControl2, f.TabItem5, QStringLiteral("rating"));

    // The card of the first instrument, its purchase block, and the page on its kind of KVIT.
    f.ratingLBItemClick(0);
    tour.expect(Tour::waitUntil([&] { return !f.AniIndicator2->isVisible() && f.session.ajax2.isEmpty(); }),
        "the card did not load");
    tour.shoot(QStringLiteral("card"));
    f.goToBuyBlockClick();
    tour.shoot(QStringLiteral("card_buy"));
    // A line of the card explains itself on the next page.
    f.kvitInfoLBItemClick(QStringLiteral("ListBoxItem2"));
    tour.shoot(QStringLiteral("card_info"));

    showPage(tour, f, 1, f.TabControl3, f.TabItem8, QStringLiteral("portfolio"));
    showPage(tour, f, 1, f.TabControl3, f.TitleLabel2_2, QStringLiteral("bookmarks"));
    showPage(tour, f, 2, f.TabControl1, f.TabItem15, QStringLiteral("accounts"));
    showPage(tour, f, 2, f.TabControl1, f.TabItem18, QStringLiteral("history"));
    if (f.forumLB->count() > 0)
        f.forumLBItemClick(0);
    showPage(tour, f, 3, f.TabControl4, f.TabItem11, QStringLiteral("feed"));
    showPage(tour, f, 3, f.TabControl4, f.TabItem10, QStringLiteral("correspondence"));
    showPage(tour, f, 4, f.TabControl5, f.profileTab, QStringLiteral("profile"));
    f.SpeedButton12Click();
    tour.shoot(QStringLiteral("about"));

    // The money windows of the first account, as its buttons open them.
    showPage(tour, f, 2, f.TabControl1, f.TabItem15);
    tour.expect(f.accLB->count() > 0, "no accounts");
    const AccountRow account = f.accLB->row(0);
    f.inBTClick(account.currency, account.ready, account.abbreviation, account.readyText);
    f.in_out_sum->setText(QStringLiteral("25000"));
    tour.shoot(QStringLiteral("deposit"));
    tour.shootQuestion(QStringLiteral("deposit_question"), [&] { f.Go_in_out_BTClick(); });
    f.Button12Click();
    tour.shoot(QStringLiteral("bank_account"));
    f.noNewBankAccClick();
    f.Cancel_in_out_BTClick();
    f.outBTClick(account.currency, account.ready, account.abbreviation, account.readyText);
    tour.shoot(QStringLiteral("withdrawal"));
    f.Cancel_in_out_BTClick();

    f.convBTClick(account.currency, account.ready, account.abbreviation, account.readyText);
    f.inputWinEdit->setText(QStringLiteral("10000"));
    tour.shoot(QStringLiteral("conversion"));
    tour.shootQuestion(QStringLiteral("conversion_question"), [&] { f.okBTinputWinClick(); });
    f.cancelBTinputWinClick();

    // A sale of the first holding that can be sold.
    showPage(tour, f, 1, f.TabControl3, f.TabItem8);
    for (int i = 0; i < f.portfelLB->count(); ++i) {
        const InstrumentRow &row = f.portfelLB->row(i);
        if (row.rightPicture == QLatin1String("sell")) {
            f.sellKVITClick(row.holding, row.holdingSum);
            tour.shoot(QStringLiteral("sale"));
            f.cancelBTinputWinClick();
            break;
        }
    }

    // The side menu of a signed-in investor.
    showPage(tour, f, 0, f.TabControl2, f.TabItem5);
    f.StatusBar1Click();
    tour.shoot(QStringLiteral("menu"));
    f.ToolBar8Click();
}

void adminTour(Tour &tour, TForm1 &f)
{
    showPage(tour, f, 4, f.TabControl5, f.profileTab, QStringLiteral("profile"));
    f.SpeedButton12Click();
    tour.expect(f.goToAdminBT->isVisible(), "no approvals for this user");
    f.goToAdminBTClick();
    tour.expect(Tour::waitUntil([&] { return f.admTransLB->count() > 0; }), "no requests to approve");
    tour.shoot(QStringLiteral("approvals"));
    const int id = f.admTransLB->row(0).transId;
    tour.shootQuestion(QStringLiteral("approval_question"), [&] { f.okAdmTransBTClick(id); });
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption server(
        QStringLiteral("server"), QStringLiteral("URL of the server script."), QStringLiteral("URL"));
    const QCommandLineOption outbox(
        QStringLiteral("outbox"), QStringLiteral("The service's outbox file."), QStringLiteral("FILE"));
    const QCommandLineOption email(
        QStringLiteral("email"), QStringLiteral("Who signs in."), QStringLiteral("E"));
    const QCommandLineOption out(
        QStringLiteral("out"), QStringLiteral("Folder for the pictures."), QStringLiteral("DIR"));
    const QCommandLineOption name(
        QStringLiteral("name"), QStringLiteral("Start of each picture's name."), QStringLiteral("PREFIX"));
    const QCommandLineOption admin(QStringLiteral("admin"), QStringLiteral("Tour the approvals."));
    parser.addOptions({server, outbox, email, out, name, admin});
    parser.process(app);
    if (!parser.isSet(server) || !parser.isSet(outbox) || !parser.isSet(email) || !parser.isSet(out))
        parser.showHelp(2);
    QDir().mkpath(parser.value(out));

    // A working folder of its own: no remembered session, and no settings file of the user's.
    QTemporaryDir work;
    QmlDialogs dialogs;
    QuietPlatform platform;
    Environment env;
    env.config = Config::defaults();
    env.config.serverUrl = parser.value(server);
    env.dialogs = &dialogs;
    env.platform = &platform;
    env.transport
        = [](const QString &url, const QString &userAgent) { return makeHttpTransport(url, userAgent); };
    env.locale = QLocale(QLocale::Russian, QLocale::Russia);
    env.workDir = QDir(work.path());
    env.quit = [] {};

    TForm1 form(env);
    form.FormCreate();
    QQmlApplicationEngine engine;
    QQuickWindow *window = loadMainWindow(engine, &form);
    if (!window)
        return 1;
    dialogs.setWindow(window);
    Tour tour(window, form, parser.value(out), parser.value(name));
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &form, [&form] { form.requests().abandon(); });

    // Signed out: the rating the service shows anyone, and the side menu asking for the e-mail.
    tour.expect(Tour::waitUntil([&] { return form.ratingLB->count() > 0; }), "the rating did not come");
    if (!parser.isSet(admin))
        tour.shoot(QStringLiteral("start"));
    form.Main_Menu_BTClick();
    form.Edit_Email->setText(parser.value(email));
    if (!parser.isSet(admin))
        tour.shoot(QStringLiteral("sign_in"));

    // The PIN: asked for, read from the outbox, typed on the keypad.
    if (!parser.isSet(admin))
        tour.shootNextBox(QStringLiteral("pin_sent"));
    form.Get_Code_BTClick();
    tour.expect(
        Tour::waitUntil([&] { return !lastPin(parser.value(outbox), parser.value(email)).isEmpty(); }),
        "no PIN in the outbox");
    tour.expect(Tour::waitUntil([&] { return tour.idle() && form.Edit_Auth_Code->isVisible(); }),
        "the PIN field did not come");
    form.Edit_Auth_Code->setText(lastPin(parser.value(outbox), parser.value(email)));
    if (!parser.isSet(admin))
        tour.shoot(QStringLiteral("pin"));
    form.Enter_BTClick();
    tour.expect(
        Tour::waitUntil([&] { return tour.idle() && !form.cookie->text().isEmpty(); }), "the sign-in failed");
    // The investor's own data comes with the first poll after the sign-in.
    tour.expect(
        Tour::waitUntil([&] { return tour.idle() && (parser.isSet(admin) || form.accLB->count() > 0); }),
        "the investor's data did not come");

    if (parser.isSet(admin))
        adminTour(tour, form);
    else
        investorTour(tour, form);
    return 0;
}
