/*
 * Compares four lists with what was remembered at their last complete rebuild and turns the
 * differences into notices. before() has to run while the lists still show the state ahead of the
 * reply, after() once the reply has filled them. after() picks the sections that came whole and
 * passes each to its comparing method, which also replaces the remembered rows. The portfolio is
 * compared ahead of the feed, because the feed looks up the instruments held in m_holdings.
 */
#include "sync/change_notices.h"

#include "net/closing_tags.h"
#include "window/form.h"
#include "window/platform.h"

#include <QRegularExpression>

#include <cstring>

namespace merko {

namespace {

// The watched sections, as indices of the per-section arrays.
enum Watched { History, Approvals, Portfolio, Feed, watchedCount };

// Both arrays are indexed by Watched, so their order must follow the enum, as does that of the
// four-element arrays in the header.
const char *const itemNames[watchedCount] = {"trans", "admTrans", "portfel", "forum"};
const QLatin1String closingTags[watchedCount] = {QLatin1String("</trans>"), QLatin1String("</admTrans>"),
    QLatin1String("</portfel>"), QLatin1String("</forum>")};

ListBox *listOf(const Form &f, int section)
{
    switch (section) {
    case History:
        return f.transLB;
    case Approvals:
        return f.admTransLB;
    case Portfolio:
        return f.portfelLB;
    default:
        return f.forumLB;
    }
}

// A purchase order: an active holding of an instrument still collecting orders.
bool isOrder(int state, int status) { return state == 1 && status == 1; }

// The separator appears only between two non-empty parts, so an empty line leaves no dangling dot
// in a notice.
QString joined(const QString &a, const QString &b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + QStringLiteral(" · ") + b;
}

QString kvit(int number) { return QStringLiteral("KVIT №%1").arg(number); }

// The instrument numbers a feed header names ("… (KVIT №51)").
QList<int> namedInstruments(const FeedRow &row)
{
    // Nine digits at most keep the number within an int: 999999999 still fits.
    static const QRegularExpression named(QStringLiteral("KVIT\\s*№\\s*(\\d{1,9})"));
    QList<int> numbers;
    for (const RowText *line : {&row.line1, &row.line2, &row.line3}) {
        for (auto it = named.globalMatch(line->toString()); it.hasNext();)
            numbers << it.next().captured(1).toInt();
    }
    return numbers;
}

// The ellipsis counts towards the length: with 160, a text of 161 characters becomes 159 and the
// ellipsis. Line breaks and runs of spaces become single spaces first.
QString shortened(const QString &text, int length)
{
    const QString simple = text.simplified();
    return simple.size() <= length ? simple : simple.left(length - 1) + u'…';
}

} // namespace

ChangeNotices::Before ChangeNotices::before(const Form &f) const
{
    Before b;
    // After a session reset the remembered counts describe the previous session, so nothing is
    // marked as emptied. A list that had no rows at its last rebuild is not marked either.
    if (m_resets == f.session.resets)
        for (int i = 0; i < watchedCount; ++i)
            b.emptied[i] = m_loaded[i] && m_rows[i] > 0 && listOf(f, i)->count() == 0;
    return b;
}

void ChangeNotices::after(Form &f, const Before &before, const ClosingTags &tags, XmlNode failed)
{
    if (m_resets != f.session.resets) {
        // A new session (or the first one): what was remembered belongs to somebody else.
        m_resets = f.session.resets;
        // With m_loaded false the comparing methods only collect. m_rows can keep its old counts,
        // since before() reads them only where m_loaded is true.
        std::fill(std::begin(m_loaded), std::end(m_loaded), false);
        m_pending.clear();
        m_approvals.clear();
        m_holdings.clear();
        m_feed.clear();
    }
    // A closing tag only nominates a section; the element the walk stopped at and its later
    // siblings can still rule it out. If the walk stops at a "portfel" element with "trans"
    // elements before it and "forum" elements after it, history is compared, while portfolio and
    // feed wait.
    bool rebuilt[watchedCount] = {};
    for (int i = 0; i < watchedCount; ++i)
        rebuilt[i] = tags.contains(closingTags[i]);
    // Either tag is enough for the approvals, so a reply with the check sum but no "admTrans"
    // element still updates what is remembered.
    rebuilt[Approvals] = rebuilt[Approvals] || tags.contains(QLatin1String("</admTransCheckSum>"));
    // A section whose rows had not all come when the walk stopped is not compared: the next
    // reply brings it whole, and it is compared with what was remembered before.
    for (XmlNode n = failed; n; n = n.nextSibling())
        if (n.isElement())
            for (int i = 0; i < watchedCount; ++i)
                if (n.name() == itemNames[i])
                    rebuilt[i] = false;

    QList<Notice> notices;
    if (rebuilt[History])
        transactions(f, before.emptied[History], notices);
    if (rebuilt[Approvals])
        approvals(f, notices);
    if (rebuilt[Portfolio])
        portfolio(f, before.emptied[Portfolio], notices);
    if (rebuilt[Feed])
        feed(f, notices);
    // This comes after the comparisons because they read m_loaded to recognise a first rebuild;
    // set earlier, it would announce every transaction already waiting for approval as new.
    for (int i = 0; i < watchedCount; ++i)
        if (rebuilt[i]) {
            m_loaded[i] = true;
            m_rows[i] = listOf(f, i)->count();
        }

    // The switch is checked only here, after the memory is up to date, so turning notices on later
    // does not bring up changes from the time they were off.
    if (!f.preferences.notifications || notices.isEmpty())
        return;
    // The summary takes one of the eight places: 8 changes are told one by one, 9 become seven
    // notices and a summary counting 2.
    const qsizetype told = notices.size() > maxPerReply ? maxPerReply - 1 : notices.size();
    for (qsizetype i = 0; i < told; ++i)
        f.platform().notify(notices[i].title, notices[i].text);
    if (told < notices.size())
        f.platform().notify(QStringLiteral("Ещё изменений: %1").arg(notices.size() - told),
            QStringLiteral("Они видны в портфеле, истории и ленте."));
}

void ChangeNotices::transactions(const Form &f, bool emptied, QList<Notice> &out)
{
    QHash<int, Pending> pending;
    QSet<int> seen;
    for (const TransactionRow &row : f.transLB->rows()) {
        if (row.pending) {
            pending.insert(row.transId, {row.line1, row.line2});
            continue;
        }
        if (!m_loaded[History])
            continue;
        // An id may come in several rows; seen keeps it to one notice and also stops the loop
        // below from reporting it as deleted.
        if (m_pending.contains(row.transId) && !seen.contains(row.transId)) {
            seen.insert(row.transId);
            const QString what
                = row.confirm == 1 ? QStringLiteral("подтверждена") : QStringLiteral("обработана");
            out.append({QStringLiteral("Транзакция №%1 %2").arg(row.transId).arg(what),
                joined(row.line1, row.line2)});
        }
    }
    // A pending transaction that is no longer in the history, unless the investor deleted it.
    if (m_loaded[History] && !emptied)
        for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
            if (!seen.contains(it.key()) && !pending.contains(it.key()))
                out.append({QStringLiteral("Транзакция №%1 удалена").arg(it.key()),
                    joined(it.value().line1, it.value().line2)});
    // Replaced last, because both loops above still need the previous set.
    m_pending = std::move(pending);
}

void ChangeNotices::approvals(const Form &f, QList<Notice> &out)
{
    QSet<int> waiting;
    for (const TransactionRow &row : f.admTransLB->rows()) {
        if (!row.pending)
            continue;
        waiting.insert(row.transId);
        if (m_loaded[Approvals] && !m_approvals.contains(row.transId))
            out.append({QStringLiteral("Транзакция №%1 ждёт одобрения").arg(row.transId),
                joined(joined(row.line1, row.line2), row.line3)});
    }
    m_approvals = std::move(waiting);
}

void ChangeNotices::portfolio(const Form &f, bool emptied, QList<Notice> &out)
{
    QHash<int, Holding> holdings;
    for (const InstrumentRow &row : f.portfelLB->rows()) {
        if (row.unionHost)
            continue;
        const Holding now {row.number, row.holdingState, row.status, row.line1};
        holdings.insert(row.holding, now);
        if (!m_loaded[Portfolio])
            continue;
        // A holding that was not remembered before is stored without a notice.
        const auto was = m_holdings.constFind(row.holding);
        if (was == m_holdings.cend())
            continue;
        const QString about = joined(kvit(now.number), now.amount);
        // State and status going from 1/1 to 1/2 means a filled order, although the state is the
        // same. For a holding that was no order, 2/1 to 2/2 says nothing and 2/1 to 3/1 reports a
        // changed state.
        if (isOrder(was->state, was->status) && !isOrder(now.state, now.status))
            out.append({QStringLiteral("Заявка №%1 исполнена").arg(row.holding), about});
        else if (was->state != now.state)
            out.append({QStringLiteral("Доля №%1: состояние изменилось").arg(row.holding),
                joined(kvit(now.number), row.line5)});
    }
    // A holding that left the portfolio: an order cancelled or a share sold. After the
    // investor's own merge the list was emptied, and the old shares live on in the new ones.
    if (m_loaded[Portfolio] && !emptied)
        for (auto it = m_holdings.cbegin(); it != m_holdings.cend(); ++it) {
            if (holdings.contains(it.key()))
                continue;
            // The row is gone from the list, so its instrument and amount come from the remembered
            // copy.
            const QString about = joined(kvit(it->number), it->amount);
            if (isOrder(it->state, it->status))
                out.append({QStringLiteral("Заявка №%1 отменена").arg(it.key()), about});
            else if (it->state != 3) // a share paid out in full leaves without a sale
                out.append({QStringLiteral("Доля №%1 продана").arg(it.key()), about});
        }
    m_holdings = std::move(holdings);
}

void ChangeNotices::feed(const Form &f, QList<Notice> &out)
{
    // When this reply did not rebuild the portfolio, these are the holdings of its last complete
    // rebuild.
    QSet<int> held;
    for (const Holding &h : std::as_const(m_holdings))
        if (h.state != 3)
            held.insert(h.number);
    QSet<int> ids;
    ids.reserve(f.forumLB->count());
    for (const FeedRow &row : f.forumLB->rows()) {
        // The id is stored before any check, so messages that came while nothing was held are not
        // announced after a later purchase.
        ids.insert(row.forId);
        if (!m_loaded[Feed] || held.isEmpty() || m_feed.contains(row.forId))
            continue;
        for (int number : namedInstruments(row))
            if (held.contains(number)) {
                out.append({QStringLiteral("Новое сообщение: %1")
                                .arg(row.line2.isEmpty() ? kvit(number) : row.line2),
                    joined(row.line3, shortened(row.message, 160))});
                // One notice per message, even if it names several held instruments.
                break;
            }
    }
    m_feed = std::move(ids);
}

void ChangeNotices::notifySwitchClick(Form &f)
{
    f.preferences.notifications = f.notifySwitch->isChecked();
    f.savePreferences();
}

} // namespace merko
