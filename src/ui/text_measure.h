#pragma once

#include <QFont>
#include <QString>

#include <functional>

namespace merko {

// The height of `text` in `font`, wrapped at word boundaries within `width`: what a label of
// the view takes when it wraps. Rows that grow to their text ask it.
using TextMeasure = std::function<qreal(const QString &text, const QFont &font, qreal width)>;

// Lays the text out as the view's labels do. Needs the GUI application's fonts; without them
// it counts only the text's own line breaks, at 1.2 times the pixel size each.
qreal wrappedTextHeight(const QString &text, const QFont &font, qreal width);

} // namespace merko
