#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace merko::bench {

// How many rows of each list a generated refresh reply carries. The default is an investor
// with a long history and a big rating, every other section whole (about 3 MB).
struct ReplyShape
{
    int rating = 5000;
    int transactions = 5000;
    int feed = 1000;
    int holdings = 200;
    int bookmarks = 40;
    int approvals = 20;

    // The default shape with every count scaled so that the reply comes to about `bytes`.
    static ReplyShape ofSize(qsizetype bytes);
};

// A full refresh reply as the stand-in service sends it after sign-in (UTF-8, every section
// with its checksum, in the service's order and element shapes), with values cycled from the
// demo data so that texts, numbers and states vary from row to row.
QByteArray refreshReply(const ReplyShape &shape = {});

} // namespace merko::bench
