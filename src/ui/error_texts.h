#pragma once

#include <QString>
#include <QStringList>

namespace merko {

// The "error" texts of one reply, shown together in one message box. A broken or hostile server
// may send thousands of them; one box each would keep the user clicking (and the reply's walk
// waiting) for as long as it likes. The first few texts stand one under another, followed by
// how many more there were.
class ErrorTexts
{
public:
    static constexpr int shownTexts = 20;

    void add(const QString &text);
    bool isEmpty() const { return m_count == 0; }
    qsizetype count() const { return m_count; }
    // One error: its text as it came. Several: the first shownTexts, one a line, then a line
    // "… и ещё N", within displayCap characters in all.
    QString boxText() const;

private:
    QStringList m_texts;
    qsizetype m_count = 0;
};

} // namespace merko
