#pragma once

#include "net/xml_tree.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace merko {

class ClosingTags;
class Form;

// Tells the investor what changed in their data when a section comes again: a pending
// transaction of theirs processed or gone, a purchase order filled or cancelled, a holding sold
// or changing its state, a new feed message about an instrument they hold, and for an
// administrator a new transaction waiting for approval. Rows are matched by their ids against
// the rows of the last complete rebuild of the same section; the first rebuild after start or
// after a session reset only remembers. Each change is one call of the platform's `notify`,
// unless the user turned them off.
class ChangeNotices
{
public:
    // More changes than this in one reply are told as one summary notice.
    static constexpr int maxPerReply = 8;

    // What the watched lists held just before a reply empties them: a list emptied since its
    // last rebuild was emptied by the investor's own command (a deletion, a merge), whose
    // outcome they already know.
    struct Before
    {
        bool emptied[4] = {};
    };
    Before before(const Form &f) const;

    // After the walk of a refresh reply over the lists: the sections the reply rebuilt whole
    // (their closing tag came and the walk got past their last element; `failed` is the
    // element the walk stopped at, null when it went through) are compared and remembered.
    void after(Form &f, const Before &before, const ClosingTags &tags, XmlNode failed);

    // The profile's switch: remembered in the preferences file.
    static void notifySwitchClick(Form &f);

private:
    struct Pending
    {
        QString line1, line2; // amount with currency, kind of operation
    };
    struct Holding
    {
        int number = 0; // instrument
        int state = 0;
        int status = 0;
        QString amount;
    };
    struct Notice
    {
        QString title, text;
    };

    void transactions(const Form &f, bool emptied, QList<Notice> &out);
    void approvals(const Form &f, QList<Notice> &out);
    void portfolio(const Form &f, bool emptied, QList<Notice> &out);
    void feed(const Form &f, QList<Notice> &out);

    int m_resets = -1; // the session the remembered rows belong to
    // Per watched section: rebuilt at least once in this session.
    bool m_loaded[4] = {};
    int m_rows[4] = {}; // rows at the last rebuild
    QHash<int, Pending> m_pending; // history: pending transactions by id
    QSet<int> m_approvals; // approval list: pending transactions
    QHash<int, Holding> m_holdings; // portfolio: holdings by number
    QSet<int> m_feed; // feed: message ids
};

} // namespace merko
