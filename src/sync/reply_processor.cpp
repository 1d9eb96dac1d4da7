#include "sync/reply_processor.h"

#include "net/poll_timer.h"
#include "net/xml_reply.h"
#include "sync/sections.h"
#include "ui/display_text.h"
#include "window/dialogs.h"
#include "window/form.h"

#include <QLoggingCategory>

#include <cstring>

#include <utility>

Q_LOGGING_CATEGORY(lcSync, "merko.sync")

namespace merko {

namespace {

// Stores the checksum where its section keeps it.
SectionHandler checksumHandler(const DataSection &section)
{
    return [&section](Form &f, XmlNode node) {
        QString value;
        if (!textContent(node, &value))
            return SectionResult::failed(
                QStringLiteral("контрольная сумма «%1» не читается").arg(nameOf(node)));
        section.storeChecksum(f, value);
        return SectionResult();
    };
}

// The service's word that it no longer knows the session.
const QString lostSessionMarker = QStringLiteral("#mobAppNoAuth");

// Hands each "error" element of the reply to `f` in document order, while it returns true.
template<typename F> void forEachError(const ReplyOutline &outline, F &&f)
{
    for (const ElementRun &run : outline.runs) {
        if (run.name() != "error")
            continue;
        XmlNode n = run.first;
        for (int i = 0; i < run.count; ++i, n = ElementRun::next(n))
            if (!f(n))
                return;
    }
}

// Whether the service says the session is gone: its marker in an "error" element or in the
// reply's own text. The same characters inside a data row (a feed message, a company name, an
// attribute) are somebody else's words and sign nobody out.
bool sessionLost(const ReplyOutline &outline)
{
    const QByteArray marker = lostSessionMarker.toUtf8();
    const auto holdsMarker = [&marker](std::string_view text) {
        return text.find(std::string_view(marker.constData(), std::size_t(marker.size()))) != text.npos;
    };
    for (XmlNode n : outline.texts)
        if (holdsMarker(n.value()))
            return true;
    bool lost = false;
    forEachError(outline, [&](XmlNode n) {
        std::string_view text;
        lost = textContent(n, &text) && holdsMarker(text);
        return !lost;
    });
    return lost;
}

} // namespace

ErrorTexts errorTexts(const ReplyOutline &outline, const QString &removed)
{
    ErrorTexts errors;
    forEachError(outline, [&](XmlNode n) {
        QString text;
        if (!textContent(n, &text))
            return false;
        if (!removed.isEmpty())
            text.remove(removed);
        errors.add(text);
        return true;
    });
    return errors;
}

ErrorTexts errorTexts(const XmlReply &doc, const QString &removed)
{
    return errorTexts(outlineOf(doc.tree()), removed);
}

ReplyProcessor::ReplyProcessor(Form &form) : f(form)
{
    for (const DataSection &section : Sections::all()) {
        m_registering = &section;
        addSection(section.checksum, checksumHandler(section));
        section.registerHandlers(*this);
    }
    m_registering = nullptr;
    addSection(QStringLiteral("error"), [this](Form &form, XmlNode node) {
        QString text;
        if (!textContent(node, &text))
            return SectionResult::failed(QStringLiteral("текст сообщения сервера не читается"));
        if (!std::exchange(m_errorsShown, true))
            form.dialogs().message(displayText(m_errors.boxText()));
        return SectionResult();
    });
}

void ReplyProcessor::addSection(const QString &elementName, SectionHandler handler)
{
    m_sections.insert(elementName, std::move(handler));
    if (m_registering)
        m_sectionOf.insert(elementName, m_registering);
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
    const auto runBlock
        = [this](const QByteArray &slot, const Block &block) { return slot.isEmpty() || !block || block(f); };
    if ((s.ajax1.isEmpty() || refreshBlock()) && runBlock(s.ajax2, m_instrumentBlock)
        && runBlock(s.ajax3, m_customerBlock))
        runBlock(s.ajax4, m_uploadBlock);
    m_preparedRefresh.reset(); // a refresh the customer reply displaced
    m_running = false;
}

void reportMalformedReply(Form &f, const QString &why)
{
    qCWarning(lcSync) << "malformed reply:" << why;
    f.dialogs().message(QStringLiteral("Сервер прислал данные, которые не удалось прочитать: ")
        + displayText(why)
        + QStringLiteral(". Обработка ответа прервана, данные обновятся при следующем обмене."));
}

void ReplyProcessor::reportMalformed(const QString &why) { reportMalformedReply(f, why); }

bool ReplyProcessor::refreshBlock()
{
    Session &s = f.session;
    const bool debugShown = f.debugTab->isVisible();
    // The reply the worker parsed, unless the slot was given another text since.
    std::shared_ptr<PreparedReply> prepared = std::exchange(m_preparedRefresh, {});
    if (!prepared || prepared->text.constData() != s.ajax1.constData())
        prepared = prepareReply(s.ajax1);
    // A reply parsed while the debug page was hidden kept no text to show.
    if (debugShown)
        f.Memo1->append(prepared->textKept
                ? QString::fromUtf8(s.ajax1)
                : QStringLiteral("(текст ответа не сохранён: отладка была скрыта)"));
    const std::shared_ptr<XmlReply> doc = std::move(prepared->doc);
    const ClosingTags closingTags = std::move(prepared->closingTags);
    const ReplyOutline outline = std::move(prepared->outline);
    prepared.reset();
    if (!doc) {
        if (debugShown)
            f.Memo1->append(QStringLiteral("Refresh parse Error!"));
        s.ajax1.clear();
        f.pollFailed(QStringLiteral("ответ сервера не является XML"));
        return false;
    }
    if (sessionLost(outline))
        f.clearCust();
    const ChangeNotices::Before noticesBefore = m_notices.before(f);
    clearingRule(closingTags);
    f.AniIndicator1->hide();

    m_errors = errorTexts(outline, lostSessionMarker);
    m_errorsShown = false;
    SectionResult failure;
    XmlNode failed;
    for (const ElementRun &run : outline.runs) {
        failure = walkRun(run, &failed);
        if (!failure.ok)
            break;
    }
    m_errors = {};
    // Each list shows the rows the walk queued in one insert, those before a failure too.
    Sections::commitRows(f);
    m_notices.after(f, noticesBefore, closingTags, failed);
    if (!failure.ok) {
        forgetUnfinished(failed);
        s.ajax1.clear();
        f.pollFailed(failure.error);
        // A server that sends the same unreadable value on every poll is told about once;
        // the offline band carries it after that.
        if (f.freshness.firstTime(QStringLiteral("refresh: ") + failure.error))
            reportMalformed(failure.error);
        else
            qCWarning(lcSync) << "malformed reply again:" << failure.error;
        return false;
    }
    doc->release();
    if (m_pickerFill)
        m_pickerFill(f);
    if (m_unionHost && closingTags.contains(QLatin1String("</portfel>")))
        m_unionHost(f);
    s.ajax1.clear();
    f.replyProcessed();
    return true;
}

void ReplyProcessor::forgetUnfinished(XmlNode failed)
{
    // A section's checksum may have come before the failure while its rows were still to come:
    // kept, it would tell the service that the client holds the whole section.
    for (XmlNode n = failed; n; n = n.nextSibling())
        if (n.isElement())
            if (const DataSection *section = m_sectionOf.value(nameOf(n)))
                section->storeChecksum(f, QString());
}

SectionResult ReplyProcessor::walkRun(const ElementRun &run, XmlNode *failed)
{
    const QString name = textOf(run.name());
    const auto it = m_sections.constFind(name);
    if (it == m_sections.constEnd())
        return {};
    // A list of tens of thousands of rows is built in room of its size, not moved each time it
    // outgrows its room.
    if (const DataSection *section = m_sectionOf.value(name); section && section->reserveRows)
        section->reserveRows(f, run.count);
    const SectionHandler handler = *it; // the table stays as it is even if a handler adds to it
    XmlNode n = run.first;
    for (int i = 0; i < run.count; ++i, n = ElementRun::next(n)) {
        SectionResult result = handler(f, n);
        if (!result.ok) {
            *failed = n;
            return result;
        }
    }
    return {};
}

void ReplyProcessor::clearingRule(const ClosingTags &reply)
{
    for (const DataSection *section : Sections::inClearingOrder()) {
        Control *list = section->list(f);
        const bool due = reply.contains(section->closingTag)
            // The approval list also empties when its checksum changed, with or without rows.
            || (list == f.admTransLB && reply.contains(QLatin1String("</admTransCheckSum>")));
        if (!due)
            continue;
        // The merge button rides in the portfolio's last row: it goes to a hidden page first.
        if (list == f.portfelLB)
            f.moveControl(f.goUnionBT, f.system2);
        section->clear(f);
    }
    if (reply.contains(QLatin1String("</custCheckSum>"))) {
        f.custID->setText(QString());
        f.Timer1->setInterval(10);
    }
}

} // namespace merko
