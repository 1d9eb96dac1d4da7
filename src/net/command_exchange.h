#pragma once

#include "net/transport.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace merko {

class TForm1;

// Runs `post` on a worker while the window keeps painting but takes no input.
PostResult postBlocking(TForm1 &f, const std::function<PostResult()> &post);
// Posts the form lines through the window's transport that way.
PostResult postCommand(TForm1 &f, const QStringList &lines);

} // namespace merko
