#pragma once

#include <QLoggingCategory>
#include <QStringList>

namespace merko {

class Form;

// The poll: each tick sends the customer request or the refresh request in the background.
namespace Polling {

void timer1Timer(Form &f);
// The user asks for fresh data now (F5, the menu): a poll at once, as after a command.
void refreshNow(Form &f);
QStringList customerRequest(const Form &f);
QStringList refreshRequest(const Form &f);

// Posts on the window's background pool; a successful non-empty reply is handed over to the
// window's thread into `slot` (1 refresh, 2 instrument, 3 customer, 4 upload). Failures stay
// silent. Returns false, sending nothing, when the bound on requests of that kind is reached.
bool startBackground(Form &f, int slot, const QStringList &lines);

} // namespace Polling
} // namespace merko
