#pragma once

#include "net/transport.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace merko {

class Form;

// Runs `post` on the command pool while the window keeps painting but takes no input; input
// made meanwhile is dropped. Closing the window is no input: it abandons the post at once.
PostResult postBlocking(
    Form &f, std::shared_ptr<Transport> transport, const std::function<PostResult(Transport &)> &post);
// Posts the form lines through the window's transport that way.
PostResult postCommand(Form &f, const QStringList &lines);

} // namespace merko
