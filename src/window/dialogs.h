#pragma once

#include <QString>

namespace merko {

// Modal boxes: each call returns when the user has answered. The app shows QML popups;
// tests script the answers.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    virtual void message(const QString &text) = 0;
    // Yes/No; true for Yes.
    virtual bool confirm(const QString &text) = 0;
};

} // namespace merko
