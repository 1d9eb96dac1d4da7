#pragma once

#include <QStringList>

namespace merko {

class TForm1;

// The poll: each tick sends the customer request or the refresh request in the background.
namespace Polling {

inline constexpr int regularInterval = 45000;

void timer1Timer(TForm1 &f);
QStringList customerRequest(const TForm1 &f);
QStringList refreshRequest(const TForm1 &f);

// Posts on the task pool; a successful non-empty reply is handed over to the window's thread
// into `slot` (1 refresh, 2 instrument, 3 customer, 4 upload). Failures stay silent.
void startBackground(TForm1 &f, int slot, const QStringList &lines);

} // namespace Polling
} // namespace merko
