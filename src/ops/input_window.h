#pragma once

#include "ops/command.h"

#include <QString>

namespace merko {

class Form;

// The amount window `oneInputTab`: one amount and, for a conversion, a target currency. It
// serves selling a holding and converting money; its mode (the page's text tag) tells OK
// which command to run. The values the opener leaves on `inputWinEdit` (integer, text and
// float tags) are what that command reads.
namespace InputWindow {

inline const QString sellMode = QStringLiteral("#sellKVIT");
inline const QString convertMode = QStringLiteral("#convert");

// Covers the main screens with the window; the page shown before stays the main tab's page.
void open(Form &f);
void close(Form &f);

// The window set up for selling a holding (or taking it off sale with 0), and opened.
void openForSale(Form &f, int holding, const QString &sizeText);

// OK: reads the amount, then runs the command of the window's mode.
void okClick(Form &f);
void cancelClick(Form &f);

} // namespace InputWindow

} // namespace merko
