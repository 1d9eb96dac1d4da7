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

// Reads the record's keys in their fixed order. A number that is not one stops the reading
// there: the keys before it stay applied. Returns the reason, or an empty text when whole.
QString applyKeys(Form &f, const pugi::xml_node &c)
{
    Session &s = f.session;
    // Every value is shown somewhere (the profile, the developer pages, the deposit window),
    // so each is cut to what the screen can take; the cookie and the checksum are sent back
    // to the server and kept whole.
    const auto text = [&c](const char *key) { return displayText(attr(c, key)); };
    const auto integer = [&c](const char *key, int *out) -> QString {
        if (parseInt(attr(c, key), out))
            return {};
        return QStringLiteral("поле «%1» = «%2» не является целым числом")
            .arg(QString::fromLatin1(key), displayText(attr(c, key)));
    };
    QLocale locale = f.env().locale;
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    const auto decimal = [&](const char *key, double *out) -> QString {
        bool ok = false;
        const double v = locale.toDouble(attr(c, key), &ok);
        // Infinities and NaN are no number, however the locale spells them.
        if (ok && std::isfinite(v)) {
            *out = v;
            return {};
        }
        return QStringLiteral("поле «%1» = «%2» не является числом")
            .arg(QString::fromLatin1(key), displayText(attr(c, key)));
    };

    f.cookie->setText(attr(c, "cookie"));
    f.SRVversion->setText(text("appMerkoSRVver"));
    f.email->setText(text("email"));
    f.emailEdit->setText(f.email->text());
    f.custID->setText(text("custID"));
    f.compID->setText(text("compID"));
    f.compID_Label->setText(f.compID->text());
    f.referalEdit->setText(displayText(f.env().config.site() + QStringLiteral("?agid=") + f.compID->text()));
    QString fullName;
    if (!textContent(c, &fullName))
        return QStringLiteral("имя клиента не читается");
    fullName = displayText(fullName);
    f.fio->setText(fullName);
    f.fioEdit->setText(fullName);
    f.Poluchatel_RF->setText(fullName);
    f.fioLatEdit->setText(text("fioLat"));
    f.Poluchatel_INO->setText(text("fioLat"));
    f.birthdayEdit->setText(text("birthday"));
    f.company_name->setText(text("company_name"));
    f.rating1->setText(text("rating1"));
    f.rating2->setText(text("rating2"));
    f.compStatus->setText(text("compStatus"));
    f.cust_status->setText(text("cust_status"));
    f.lang->setText(text("lang"));
    f.adm->setText(text("adm"));
    f.bandays->setText(text("bandays"));
    f.privatebiz->setText(text("privatebiz"));
    f.cukVG->setText(text("cukVG"));
    f.access_rights->setText(text("access_rights"));
    f.custphoneEdit->setText(text("custphone"));
    if (QString e = integer("citizenship", &s.citizenship); !e.isEmpty())
        return e;
    f.passportEdit->setText(text("passport_id"));
    f.passIssuedEdit->setText(text("passport_issued"));
    f.cusTinEdit->setText(text("cus_tin"));
    f.snilsEdit->setText(text("snils"));
    f.statusILabel->setText(text("statusTXT"));
    if (QString e = integer("statCurr", &s.statCurr); !e.isEmpty())
        return e;
    f.timeOffsetEdit->setText(text("timeOffset"));
    s.wmPurseUSD = text("wmPurseUSD");
    s.wmPurseEUR = text("wmPurseEUR");
    s.wmPurseRUR = text("wmPurseRUR");
    s.escrowCardRUR = text("escrowCardRUR");
    s.escrowCardRUR_2 = text("escrowCardRUR_2");
    if (QString e = integer("invMailStop", &s.invMailStop); !e.isEmpty())
        return e;
    if (QString e = integer("selfEmployed", &s.selfEmployed); !e.isEmpty())
        return e;
    if (QString e = integer("passScan", &s.passScan); !e.isEmpty())
        return e;
    s.custCheckSum = attr(c, "custCheckSum");
    if (QString e = decimal("countryNdfl", &s.countryNdfl); !e.isEmpty())
        return e;
    if (QString e = decimal("countryNalog", &s.countryNalog); !e.isEmpty())
        return e;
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
QString unstorableValue(const Form &f, const pugi::xml_node &root)
{
    if (const QString why = SettingsFile::unstorable(f.Edit_Email->text()); !why.isEmpty())
        return QStringLiteral("адрес e-mail для файла настроек ") + why;
    QString why;
    forEachChild(root, [&why](const pugi::xml_node &child) {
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
    const QString reply = s.ajax3;
    f.Memo1->append(reply);
    const bool hasRecord = reply.contains(customerEnd);

    // A reply that is not XML changes nothing but the message: the session and the settings
    // file stay as they were.
    XmlReply doc;
    if (!doc.parse(reply)) {
        if (reply.size() > 1) {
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
    forEachChild(doc.root(), [&errors](const pugi::xml_node &child) {
        if (nameOf(child) == u"error")
            errors.add(QString::fromUtf8(child.child_value()));
        return true;
    });
    bool errorsShown = false;
    QString malformed;
    forEachChild(doc.root(), [&](const pugi::xml_node &child) {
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
    f.Timer1->setInterval(100);
    f.Timer1->setEnabled(true);
    return true;
}

} // namespace merko::CustomerRecord
