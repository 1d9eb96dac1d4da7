#pragma once

#include "ui/control.h"

namespace merko {

// A multi-line text; lines are only ever appended. It keeps the latest `keptChars` characters
// (every customer reply lands here, and a server can send them without end), behind a mark
// that says the beginning was cut.
class Memo : public merko::Control
{
    Q_OBJECT
public:
    static constexpr qsizetype keptChars = 256 * 1024;
    static const QString cutMark; // the first line once the beginning has been cut

    using Control::Control;
    void append(const QString &line);
};

// The drawer that slides in from the left.
class SideMenu : public merko::Control
{
    Q_OBJECT
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)
public:
    using Control::Control;
    bool isOpen() const { return m_open; }
    Q_INVOKABLE void open() { setOpen(true); }
    Q_INVOKABLE void close() { setOpen(false); }
signals:
    void isOpenChanged();

private:
    void setOpen(bool open)
    {
        if (open == m_open)
            return;
        m_open = open;
        emit isOpenChanged();
    }
    bool m_open = false;
};

} // namespace merko
