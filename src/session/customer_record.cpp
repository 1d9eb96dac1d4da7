#include "session/customer_record.h"

#include "net/poll_timer.h"
#include "net/xml_reply.h"
#include "session/sign_in.h"
#include "session/sign_out.h"
#include "ui/display_text.h"
#include "ui/error_texts.h"
#include "window/dialogs.h"
#include "window/form.h"
#include "window/links.h"
#include "window/settings_file.h"

#include <QLoggingCategory>

#include <cmath>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcSync)

namespace merko::CustomerRecord {

namespace {

const QString customerEnd = QStringLiteral("</customer>");

// How a key of the record is read.
enum class KeyKind {
    Raw, // whole, as it came: sent back to the server (the cookie)
    Text, // cut to what the screen can take
    Integer, // a whole number, or the record is malformed
    Decimal, // a number in the user's locale, or the record is malformed
    Name, // the record's own text (the full name), cut like a text
};

// A key's value as read, in the form its kind gives.
struct KeyValue
{
    QString text;
    int integer = 0;
    double decimal = 0;
};

// One key of the customer record: its attribute, how it is read and where its value goes.
struct RecordKey
{
    const char *key;
    KeyKind kind;
    void (*apply)(Form &f, const KeyValue &v);
};

// The record's keys in the order they are read. A number that is not one stops the reading
// there: the keys before it stay applied. Every value is shown somewhere (the profile, the
// developer pages, the deposit window), so each is cut to what the screen can take; the cookie
// and the checksum are sent back to the server and kept whole.
const RecordKey recordKeys[] = {
    {"cookie", KeyKind::Raw, [](Form &f, const KeyValue &v) { f.cookie->setText(v.text); }},
    {"appMerkoSRVver", KeyKind::Text, [](Form &f, const KeyValue &v) { f.SRVversion->setText(v.text); }},
    {"email", KeyKind::Text,
        [](Form &f, const KeyValue &v) {
            f.email->setText(v.text);
            f.emailEdit->setText(v.text);
        }},
    {"custID", KeyKind::Text, [](Form &f, const KeyValue &v) { f.custID->setText(v.text); }},
    {"compID", KeyKind::Text,
        [](Form &f, const KeyValue &v) {
            f.compID->setText(v.text);
            f.compID_Label->setText(v.text);
            f.referalEdit->setText(displayText(f.env().config.site() + QStringLiteral("?agid=") + v.text));
        }},
    {"", KeyKind::Name,
        [](Form &f, const KeyValue &v) {
            f.fio->setText(v.text);
            f.fioEdit->setText(v.text);
            f.Poluchatel_RF->setText(v.text);
        }},
    {"fioLat", KeyKind::Text,
        [](Form &f, const KeyValue &v) {
            f.fioLatEdit->setText(v.text);
            f.Poluchatel_INO->setText(v.text);
        }},
    {"birthday", KeyKind::Text, [](Form &f, const KeyValue &v) { f.birthdayEdit->setText(v.text); }},
    {"company_name", KeyKind::Text, [](Form &f, const KeyValue &v) { f.company_name->setText(v.text); }},
    {"rating1", KeyKind::Text, [](Form &f, const KeyValue &v) { f.rating1->setText(v.text); }},
    {"rating2", KeyKind::Text, [](Form &f, const KeyValue &v) { f.rating2->setText(v.text); }},
    {"compStatus", KeyKind::Text, [](Form &f, const KeyValue &v) { f.compStatus->setText(v.text); }},
    {"cust_status", KeyKind::Text, [](Form &f, const KeyValue &v) { f.cust_status->setText(v.text); }},
    {"lang", KeyKind::Text, [](Form &f, const KeyValue &v) { f.lang->setText(v.text); }},
    {"adm", KeyKind::Text, [](Form &f, const KeyValue &v) { f.adm->setText(v.text); }},
    {"bandays", KeyKind::Text, [](Form &f, const KeyValue &v) { f.bandays->setText(v.text); }},
    {"privatebiz", KeyKind::Text, [](Form &f, const KeyValue &v) { f.privatebiz->setText(v.text); }},
    {"cukVG", KeyKind::Text, [](Form &f, const KeyValue &v) { f.cukVG->setText(v.text); }},
    {"access_rights", KeyKind::Text, [](Form &f, const KeyValue &v) { f.access_rights->setText(v.text); }},
    {"custphone", KeyKind::Text, [](Form &f, const KeyValue &v) { f.custphoneEdit->setText(v.text); }},
    {"citizenship", KeyKind::Integer, [](Form &f, const KeyValue &v) { f.session.citizenship = v.integer; }},
    {"passport_id", KeyKind::Text, [](Form &f, const KeyValue &v) { f.passportEdit->setText(v.text); }},
    {"passport_issued", KeyKind::Text, [](Form &f, const KeyValue &v) { f.passIssuedEdit->setText(v.text); }},
    {"cus_tin", KeyKind::Text, [](Form &f, const KeyValue &v) { f.cusTinEdit->setText(v.text); }},
    {"snils", KeyKind::Text, [](Form &f, const KeyValue &v) { f.snilsEdit->setText(v.text); }},
    {"statusTXT", KeyKind::Text, [](Form &f, const KeyValue &v) { f.statusILabel->setText(v.text); }},
    {"statCurr", KeyKind::Integer, [](Form &f, const KeyValue &v) { f.session.statCurr = v.integer; }},
    {"timeOffset", KeyKind::Text, [](Form &f, const KeyValue &v) { f.timeOffsetEdit->setText(v.text); }},
    {"wmPurseUSD", KeyKind::Text, [](Form &f, const KeyValue &v) { f.session.wmPurseUSD = v.text; }},
    {"wmPurseEUR", KeyKind::Text, [](Form &f, const KeyValue &v) { f.session.wmPurseEUR = v.text; }},
    {"wmPurseRUR", KeyKind::Text, [](Form &f, const KeyValue &v) { f.session.wmPurseRUR = v.text; }},
    {"escrowCardRUR", KeyKind::Text, [](Form &f, const KeyValue &v) { f.session.escrowCardRUR = v.text; }},
    {"escrowCardRUR_2", KeyKind::Text,
        [](Form &f, const KeyValue &v) { f.session.escrowCardRUR_2 = v.text; }},
    {"invMailStop", KeyKind::Integer, [](Form &f, const KeyValue &v) { f.session.invMailStop = v.integer; }},
    {"selfEmployed", KeyKind::Integer,
        [](Form &f, const KeyValue &v) { f.session.selfEmployed = v.integer; }},
    {"passScan", KeyKind::Integer, [](Form &f, const KeyValue &v) { f.session.passScan = v.integer; }},
    {"custCheckSum", KeyKind::Raw, [](Form &f, const KeyValue &v) { f.session.custCheckSum = v.text; }},
    {"countryNdfl", KeyKind::Decimal, [](Form &f, const KeyValue &v) { f.session.countryNdfl = v.decimal; }},
    {"countryNalog", KeyKind::Decimal,
        [](Form &f, const KeyValue &v) { f.session.countryNalog = v.decimal; }},
};

// Reads one key as its kind says. Returns the reason it cannot be taken, or an empty text.
QString readKey(const RecordKey &key, XmlNode c, const QLocale &locale, KeyValue *v)
{
    const QString raw = key.kind == KeyKind::Name ? QString() : attr(c, key.key);
    switch (key.kind) {
    case KeyKind::Raw:
        v->text = raw;
        return {};
    case KeyKind::Text:
        v->text = displayText(raw);
        return {};
    case KeyKind::Name:
        if (!textContent(c, &v->text))
            return QStringLiteral("имя клиента не читается");
        v->text = displayText(v->text);
        return {};
    case KeyKind::Integer:
        if (parseInt(raw, &v->integer))
            return {};
        return QStringLiteral("поле «%1» = «%2» не является целым числом")
            .arg(QString::fromLatin1(key.key), displayText(raw));
    case KeyKind::Decimal: {
        bool ok = false;
        v->decimal = locale.toDouble(raw, &ok);
        // Infinities and NaN are no number, however the locale spells them.
        if (ok && std::isfinite(v->decimal))
            return {};
        return QStringLiteral("поле «%1» = «%2» не является числом")
            .arg(QString::fromLatin1(key.key), displayText(raw));
    }
    }
    return {};
}

// Reads the record's keys in their fixed order. Returns the reason the reading stopped, or an
// empty text when whole.
QString applyKeys(Form &f, XmlNode c)
{
    QLocale locale = f.env().locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    for (const RecordKey &key : recordKeys) {
        KeyValue value;
        if (QString why = readKey(key, c, locale, &value); !why.isEmpty())
            return why;
        key.apply(f, value);
    }
    return {};
}

void applyCustomer(Form &f)
{
    Session &s = f.session;
    f.mailNotifySwitch->setChecked(s.invMailStop == 0);
    f.selfEmployedSwitch->setChecked(s.selfEmployed != 0);

    const bool admin = isAdministrator(f);
    f.goToAdminBT->setVisible(admin);
    f.AdminTab->setVisible(admin);

    if (s.passScan == 0) {
        f.pasLoad->show();
        f.pasLoaded->hide();
    } else {
        f.pasLoad->hide();
        if (s.passScan == 1)
            f.pasLoaded->hide();
        else if (s.passScan == 2)
            f.pasLoaded->show();
    }

    f.user->setText(displayText(f.fio->text() + QStringLiteral(" (") + f.company_name->text() + u')'));
    f.leftMenu->close();
    f.TabControl2->first();

    if (f.SRVversion->text() != s.MERKOver) {
        const QString link = f.env().config.updateUrl();
        if (f.dialogs().confirm(updatePrompt(f.SRVversion->text(), link)))
            Links::openWebPage(f, link);
    }
}

bool stopMalformed(Form &f, const QString &why)
{
    qCWarning(lcSync) << "malformed customer record:" << why;
    f.session.ajax3.clear();
    f.dialogs().message(QStringLiteral("Сервер прислал данные клиента, которые не удалось прочитать: ")
        + displayText(why) + QStringLiteral(". Данные обновятся при следующем обмене."));
    return false;
}

// A cookie or e-mail that the two-line settings file cannot hold refuses the whole reply
// before anything is reset, so the window and the file keep the session they share.
QString unstorableValue(const Form &f, XmlNode root)
{
    if (const QString why = SettingsFile::unstorable(f.Edit_Email->text()); !why.isEmpty())
        return QStringLiteral("адрес e-mail для файла настроек ") + why;
    QString why;
    forEachChild(root, [&why](XmlNode child) {
        if (nameOf(child) == u"customer") {
            why = SettingsFile::unstorable(attr(child, "cookie"));
            if (!why.isEmpty())
                why.prepend(QStringLiteral("ключ сессии (cookie) "));
        }
        return why.isEmpty();
    });
    return why;
}

} // namespace

QString updatePrompt(const QString &serverVersion, const QString &downloadLink)
{
    return QStringLiteral("Вышла новая версия приложения (v") + serverVersion
        + QStringLiteral("). Рекомендуем провести обновление. Загрузить обновление? (") + downloadLink + u')';
}

bool isAdministrator(const Form &f)
{
    if (f.env().locale.toUpper(f.email->text()).contains(f.env().config.devEmailPrefix))
        return true;
    int level = 0;
    return parseInt(f.adm->text(), &level) && level > 0;
}

bool process(Form &f)
{
    Session &s = f.session;
    const QByteArray bytes = s.ajax3;
    const QString reply = QString::fromUtf8(bytes);
    f.Memo1->append(reply);
    const bool hasRecord = reply.contains(customerEnd);

    // A reply that is not XML changes nothing but the message: the session and the settings
    // file stay as they were.
    XmlReply doc;
    if (!doc.parse(bytes)) {
        f.pollFailed(QStringLiteral("данные клиента не являются XML"));
        // Said once: a server that answers so on every poll is carried by the offline band.
        if (reply.size() > 1 && f.freshness.firstTime(QStringLiteral("customer"))) {
            f.dialogs().message(QStringLiteral("Auth PIN parse Error!"));
            f.leftMenu->open();
        }
        s.ajax3.clear();
        return false;
    }
    if (const QString why = unstorableValue(f, doc.root()); !why.isEmpty())
        return stopMalformed(f, why);
    if (!hasRecord)
        f.clearCust();
    if (childElementCount(doc.root()) == 0) {
        f.dialogs().message(QStringLiteral("Error! Server return empty data (2)"));
        f.leftMenu->open();
    }
    // The settings file keeps the session it holds until the record's cookie replaces it, so
    // that at any moment it holds the old session or the new one, never an empty one the
    // window does not share.
    bool fileBehind = false;
    if (hasRecord) {
        SignOut::resetSession(f);
        fileBehind = true;
        s.statCurr = 0;
        s.citizenship = 0;
        SignIn::showSignedIn(f);
    }

    ErrorTexts errors;
    forEachChild(doc.root(), [&errors](XmlNode child) {
        if (nameOf(child) == u"error")
            errors.add(textOf(child.childValue()));
        return true;
    });
    bool errorsShown = false;
    QString malformed;
    forEachChild(doc.root(), [&](XmlNode child) {
        const QString name = nameOf(child);
        if (name == u"customer") {
            f.user->setColor(QColor(0xFF, 0xFF, 0xFF));
            f.Edit_Auth_Code->setText(QString());
            malformed = applyKeys(f, child);
            // The new cookie is in use from now on, even when a later key fails; the file
            // follows before anything can wait for the user (the version prompt).
            f.writeSettings(f.Edit_Email->text(), f.cookie->text());
            fileBehind = false;
            if (!malformed.isEmpty())
                return false;
            applyCustomer(f);
        }
        if (name == u"error") {
            f.leftMenu->open();
            if (!std::exchange(errorsShown, true))
                f.dialogs().message(displayText(errors.boxText()));
        }
        return true;
    });
    if (!malformed.isEmpty())
        return stopMalformed(f, malformed);
    doc.release();

    if (hasRecord) {
        if (s.statCurr > 0)
            f.statCurrCB->selectByTag(s.statCurr);
        if (s.citizenship > 0)
            f.citizenshipCB->selectByTag(s.citizenship);
        if (fileBehind) // "</customer>" without a record: the reset session
            f.writeSettings(f.Edit_Email->text(), f.cookie->text());
    }
    s.ajax3.clear();
    f.replyProcessed();
    f.Timer1->setInterval(100);
    f.Timer1->setEnabled(true);
    return true;
}

} // namespace merko::CustomerRecord
