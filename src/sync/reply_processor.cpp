#include "sync/reply_processor.h"

#include "app/dialogs.h"
#include "app/form1.h"
#include "net/poll_timer.h"
#include "sync/customer_record.h"
#include "sync/rates.h"
#include "sync/xml_reply.h"
#include "ui/display_text.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSync, "merko.sync")

namespace merko {

namespace {

const char *const checksumElements[] = {
    "custCheckSum",
    "drCheckSum",
    "portfelCheckSum",
    "accCheckSum",
    "transCheckSum",
    "admTransCheckSum",
    "markCheckSum",
    "forCheckSum",
    "countryCheckSum",
    "currCheckSum",
    "pmtTypeCheckSum",
    "bankAccCheckSum",
    "purseCheckSum",
    "cardCheckSum",
    "parsCheckSum",
};

// Where each section checksum is kept: the text tag of the control that shows the section,
// or one of the two session-wide texts.
void storeChecksum(TForm1 &f, const QString &name, const QString &value)
{
    using Holder = Control *(*)(TForm1 &);
    static const QHash<QString, Holder> holders = {
        {QStringLiteral("drCheckSum"), [](TForm1 &f) -> Control * { return f.ratingLB; }},
        {QStringLiteral("markCheckSum"), [](TForm1 &f) -> Control * { return f.markLB; }},
        {QStringLiteral("portfelCheckSum"), [](TForm1 &f) -> Control * { return f.portfelLB; }},
        {QStringLiteral("accCheckSum"), [](TForm1 &f) -> Control * { return f.accLB; }},
        {QStringLiteral("transCheckSum"), [](TForm1 &f) -> Control * { return f.transLB; }},
        {QStringLiteral("admTransCheckSum"), [](TForm1 &f) -> Control * { return f.admTransLB; }},
        {QStringLiteral("forCheckSum"), [](TForm1 &f) -> Control * { return f.forumLB; }},
        {QStringLiteral("countryCheckSum"), [](TForm1 &f) -> Control * { return f.citizenshipCB; }},
        {QStringLiteral("currCheckSum"), [](TForm1 &f) -> Control * { return f.currCombo; }},
        {QStringLiteral("pmtTypeCheckSum"), [](TForm1 &f) -> Control * { return f.pmtTypeCombo; }},
        {QStringLiteral("bankAccCheckSum"), [](TForm1 &f) -> Control * { return f.allBankAcc; }},
        {QStringLiteral("purseCheckSum"), [](TForm1 &f) -> Control * { return f.purseSel; }},
        {QStringLiteral("cardCheckSum"), [](TForm1 &f) -> Control * { return f.cardsSel; }},
    };
    if (const Holder holder = holders.value(name))
        holder(f)->setTagString(value);
    else if (name == u"parsCheckSum")
        f.session.parsCheckSum = value;
    else if (name == u"custCheckSum")
        f.session.custCheckSum = value;
}

SectionResult checksumHandler(TForm1 &f, const pugi::xml_node &node)
{
    QString value;
    if (!textContent(node, &value))
        return SectionResult::failed(QStringLiteral("контрольная сумма «%1» не читается").arg(nameOf(node)));
    storeChecksum(f, nameOf(node), value);
    return {};
}

SectionResult errorHandler(TForm1 &f, const pugi::xml_node &node)
{
    QString text;
    if (!textContent(node, &text))
        return SectionResult::failed(QStringLiteral("текст сообщения сервера не читается"));
    f.dialogs().message(displayText(text.remove(QStringLiteral("#mobAppNoAuth"))));
    return {};
}

} // namespace

ReplyProcessor::ReplyProcessor(TForm1 &form) : f(form)
{
    for (const char *name : checksumElements)
        addSection(QString::fromLatin1(name), checksumHandler);
    addSection(QStringLiteral("error"), errorHandler);
    Rates::registerSections(*this);
    // Until their sections are built, the instrument and upload replies are only taken off
    // their slots so that they never hold up later replies.
    m_instrumentBlock = [](TForm1 &form) {
        form.session.ajax2.clear();
        return true;
    };
    m_uploadBlock = [](TForm1 &form) {
        form.session.ajax4.clear();
        return true;
    };
}

void ReplyProcessor::addSection(const QString &elementName, SectionHandler handler)
{
    m_sections.insert(elementName, std::move(handler));
}

void ReplyProcessor::run()
{
    if (m_running)
        return;
    m_running = true;
    Session &s = f.session;
    f.online->setColor(QColor(0x60, 0xF0, 0x60));
    if (!s.ajax3.isEmpty())
        s.ajax1.clear();
    // A block that returns false ends the run; the later slots wait for the next one.
    if ((s.ajax1.isEmpty() || refreshBlock()) && (s.ajax2.isEmpty() || m_instrumentBlock(f))
        && (s.ajax3.isEmpty() || CustomerRecord::process(f)) && !s.ajax4.isEmpty())
        m_uploadBlock(f);
    m_running = false;
}

void ReplyProcessor::reportMalformed(const QString &why)
{
    qCWarning(lcSync) << "malformed reply:" << why;
    f.dialogs().message(QStringLiteral("Сервер прислал данные, которые не удалось прочитать: ") + displayText(why)
        + QStringLiteral(". Обработка ответа прервана, данные обновятся при следующем обмене."));
}

bool ReplyProcessor::refreshBlock()
{
    Session &s = f.session;
    const QString reply = s.ajax1;
    const bool debugShown = f.debugTab->isVisible();
    if (debugShown)
        f.Memo1->append(reply);

    XmlReply doc;
    if (!doc.parse(reply)) {
        if (debugShown)
            f.Memo1->append(QStringLiteral("Refresh parse Error!"));
        s.ajax1.clear();
        return false;
    }
    if (reply.contains(QStringLiteral("#mobAppNoAuth")))
        f.clearCust();
    clearingRule(reply);
    f.AniIndicator1->hide();

    SectionResult failure;
    forEachChild(doc.root(), [&](const pugi::xml_node &node) {
        failure = walkSection(node);
        return failure.ok;
    });
    if (!failure.ok) {
        s.ajax1.clear();
        reportMalformed(failure.error);
        return false;
    }
    doc.release();
    if (m_pickerFill)
        m_pickerFill(f);
    if (m_unionHost && reply.contains(QStringLiteral("</portfel>")))
        m_unionHost(f);
    s.ajax1.clear();
    return true;
}

SectionResult ReplyProcessor::walkSection(const pugi::xml_node &node)
{
    const auto it = m_sections.constFind(nameOf(node));
    if (it == m_sections.constEnd())
        return {};
    return (*it)(f, node);
}

void ReplyProcessor::clearingRule(const QString &reply)
{
    const auto has = [&reply](const char *tag) { return reply.contains(QLatin1String(tag)); };
    if (has("</rating>"))
        f.ratingLB->clear();
    if (has("</portfel>")) {
        f.moveControl(f.goUnionBT, f.system2);
        f.portfelLB->clear();
    }
    if (has("</acc>"))
        f.accLB->clear();
    if (has("</allCurr>"))
        f.currCombo->clear();
    if (has("</pmtType>"))
        f.pmtTypeCombo->clear();
    if (has("</bankAcc>"))
        f.allBankAcc->clear();
    if (has("</purses>"))
        f.purseSel->clear();
    if (has("</cards>"))
        f.cardsSel->clear();
    if (has("</trans>"))
        f.transLB->clear();
    if (has("</admTrans>"))
        f.admTransLB->clear();
    if (has("</admTransCheckSum>"))
        f.admTransLB->clear();
    if (has("</mark>"))
        f.markLB->clear();
    if (has("</forum>"))
        f.forumLB->clear();
    if (has("</country>"))
        f.citizenshipCB->clear();
    if (has("</custCheckSum>")) {
        f.custID->setText(QString());
        f.Timer1->setInterval(10);
    }
}

} // namespace merko
