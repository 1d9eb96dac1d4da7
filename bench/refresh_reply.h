#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace merko::bench {

// How many rows of each list a generated refresh reply carries. The default is an investor
// with a long history and a big rating who also approves transactions, every other section
// whole (about 3 MB).
struct ReplyShape
{
    int rating = 5000;
    int transactions = 5000;
    int feed = 1000;
    int holdings = 200;
    int bookmarks = 40;
    int approvals = 20; // of the transactions, those waiting for approval (at most `transactions`)

    // The default shape with every count scaled so that the reply comes to about `bytes`.
    static ReplyShape ofSize(qsizetype bytes);
};

// A full refresh reply (UTF-8) written by the stand-in service itself: its demo data grown to
// the shape's counts, the demo administrator signed in, a refresh sent without checksums so
// that every section comes. The rows repeat the demo's, so texts, numbers and states vary.
QByteArray refreshReply(const ReplyShape &shape = {});

} // namespace merko::bench
