#pragma once

#include <QLoggingCategory>
#include <QStringList>

// Polls and other background requests: failures and skipped ticks, off by default.
Q_DECLARE_LOGGING_CATEGORY(lcPoll)

namespace merko {

class TForm1;

// The poll: each tick sends the customer request or the refresh request in the background.
namespace Polling {

inline constexpr int regularInterval = 45000;

void timer1Timer(TForm1 &f);
QStringList customerRequest(const TForm1 &f);
QStringList refreshRequest(const TForm1 &f);

// Posts on the window's background pool; a successful non-empty reply is handed over to the
// window's thread into `slot` (1 refresh, 2 instrument, 3 customer, 4 upload). Failures stay
// silent. Returns false, sending nothing, when the bound on requests of that kind is reached.
bool startBackground(TForm1 &f, int slot, const QStringList &lines);

} // namespace Polling
} // namespace merko
