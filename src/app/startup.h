#pragma once

#include <QLocale>
#include <QString>

namespace merko {

class TForm1;

// The decimal separator probe: "11.11" with every "," made "." must read as a number in the
// user's locale; otherwise the swap runs the other way.
struct Separators
{
    QString P1, P2;
};
Separators probeSeparators(const QLocale &locale);

QString composeUserAgent(const QString &oSystem, const QString &version);

// The start-up, close, Back key and developer-page handlers of the window.
namespace Startup {
void formCreate(TForm1 &f);
void formClose(TForm1 &f);
int formKeyUp(TForm1 &f, int key);
void debugExecute(TForm1 &f);

inline constexpr int backKey = 137;
// Gestures or logo taps that open the developer pages.
inline constexpr int debugThreshold = 7;
} // namespace Startup

} // namespace merko
