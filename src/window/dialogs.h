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
    // A Yes/No question whose Yes deletes something or cannot be undone: "Нет" is the default
    // button, so Enter does not say Yes. Boxes that know only `confirm` ask it there.
    virtual bool confirmDestructive(const QString &text) { return confirm(text); }
    // A notice that needs no decision ("Скопировано в буфер!"): it is shown without waiting for
    // an answer (the app fades it out); boxes that know only `message` show it there.
    virtual void notice(const QString &text) { message(text); }
    // A link the desktop could not open, shown with `text` so that it can be copied by hand.
    virtual void showLink(const QString &text, const QString &link) { message(text + u'\n' + link); }
};

} // namespace merko
