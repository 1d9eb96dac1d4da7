#include "ui/text_measure.h"

#include <QGuiApplication>
#include <QTextLayout>

namespace merko {

namespace {

// A font's size in pixels at the usual 96 dots per inch, whichever way it was given.
qreal pixelSize(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
}

} // namespace

qreal wrappedTextHeight(const QString &text, const QFont &font, qreal width)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return (text.count(u'\n') + 1) * pixelSize(font) * 1.2;
    qreal height = 0;
    // A label lays out each paragraph on its own; an empty text still takes one line.
    QString laid = text;
    laid.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laid, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    return height;
}

} // namespace merko
