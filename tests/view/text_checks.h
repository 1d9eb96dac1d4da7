#pragma once

// Texts as the user sees them: where a text's glyphs are painted, whether it is cut, whether it
// runs out of its own box, whether two texts cover each other.

#include "view_fixture.h"

#include <QFont>
#include <QRectF>

namespace merko::test {

inline bool isText(const QQuickItem *i)
{
    return i->inherits("QQuickText") || i->inherits("QQuickTextInput") || i->inherits("QQuickTextEdit");
}

inline QString textOf(const QQuickItem *i) { return i->property("text").toString(); }

// A text for a failure message: its object name, if any, and the start of its text.
inline QString describe(const QQuickItem *i)
{
    QString shown = textOf(i).left(40);
    return (i->objectName().isEmpty() ? QString() : i->objectName() + u' ') + u'"' + shown + u'"';
}

// The part of `local` (in the item's coordinates) left on screen inside every clipping
// ancestor; empty when it is scrolled or slid away.
inline QRectF onScreen(const QQuickItem *item, const QRectF &local)
{
    QRectF r = item->mapRectToScene(local);
    for (const QQuickItem *p = item->parentItem(); p && !r.isEmpty(); p = p->parentItem())
        if (p->clip())
            r = r.intersected(p->mapRectToScene(p->boundingRect()));
    if (item->window())
        r = r.intersected(QRectF(QPointF(), item->window()->size()));
    return r;
}

// Where a text's lines are painted, in the text's own coordinates: its content box placed by
// its padding and alignment.
inline QRectF paintedArea(const QQuickItem *t)
{
    const qreal w = t->property("contentWidth").toReal();
    const qreal h = t->property("contentHeight").toReal();
    const qreal left = t->property("leftPadding").toReal();
    const qreal top = t->property("topPadding").toReal();
    const qreal roomW = t->width() - left - t->property("rightPadding").toReal();
    const qreal roomH = t->height() - top - t->property("bottomPadding").toReal();
    const QVariant effective = t->property("effectiveHorizontalAlignment");
    const int h_align = (effective.isValid() ? effective : t->property("horizontalAlignment")).toInt();
    const int v_align = t->property("verticalAlignment").toInt();
    qreal x = left, y = top;
    if (h_align & Qt::AlignRight)
        x += roomW - w;
    else if (h_align & Qt::AlignHCenter)
        x += (roomW - w) / 2;
    if (v_align & Qt::AlignBottom)
        y += roomH - h;
    else if (v_align & Qt::AlignVCenter)
        y += (roomH - h) / 2;
    return QRectF(x, y, w, h);
}

// Texts under `root` that the user can see: on show, not empty, and at least partly on screen.
inline QList<QQuickItem *> visibleTexts(QQuickItem *root)
{
    QList<QQuickItem *> out;
    for (QQuickItem *i : itemsUnder(root))
        if (isText(i) && i->isVisible() && i->opacity() > 0 && !textOf(i).isEmpty()
            && !onScreen(i, paintedArea(i)).isEmpty())
            out << i;
    return out;
}

// The texts that are cut: elided, or stopped at their line limit.
inline QStringList cutTexts(const QList<QQuickItem *> &texts)
{
    QStringList out;
    for (const QQuickItem *t : texts)
        if (t->property("truncated").toBool())
            out << describe(t);
    return out;
}

// The texts whose lines are painted above or below their own box, which is what makes a grown
// font run into the next line. (Sideways, a caption may reach past a narrow picture; whether it
// then covers anything is the overlap check's.) Edits are left out: they scroll their text.
inline QStringList overflowingTexts(const QList<QQuickItem *> &texts)
{
    QStringList out;
    for (const QQuickItem *t : texts) {
        if (!t->inherits("QQuickText"))
            continue;
        const QRectF painted = paintedArea(t);
        if (painted.top() < -1 || painted.bottom() > t->height() + 1)
            out << describe(t);
    }
    return out;
}

// The texts cut at a side by the window or a clipping parent (a caption running past the
// window's edge). A text partly scrolled out at the top or bottom of a list does not count,
// nor do edits, which scroll their text, nor a text clipped at its own box on purpose (the
// feed's collapsed message, which a tap opens).
inline QStringList clippedSideways(const QList<QQuickItem *> &texts)
{
    QStringList out;
    for (const QQuickItem *t : texts) {
        if (!t->inherits("QQuickText") || t->clip())
            continue;
        const QRectF whole = t->mapRectToScene(paintedArea(t));
        const QRectF shown = onScreen(t, paintedArea(t));
        if (shown.height() >= whole.height() - 1 && shown.width() < whole.width() - 1)
            out << describe(t);
    }
    return out;
}

// Pairs of texts whose painted lines cover each other.
inline QStringList overlappingTexts(const QList<QQuickItem *> &texts)
{
    QStringList out;
    for (int a = 0; a < texts.size(); ++a)
        for (int b = a + 1; b < texts.size(); ++b) {
            if (texts[a]->isAncestorOf(texts[b]) || texts[b]->isAncestorOf(texts[a]))
                continue;
            const QRectF both = onScreen(texts[a], paintedArea(texts[a]))
                                    .intersected(onScreen(texts[b], paintedArea(texts[b])));
            if (both.width() > 1 && both.height() > 1)
                out << describe(texts[a]) + QStringLiteral(" covers ") + describe(texts[b]);
        }
    return out;
}

// Whether a text is part of a drawn picture (a currency sign), which scales with its picture
// rather than being set in points.
inline bool insidePicture(const QQuickItem *t)
{
    for (const QQuickItem *p = t->parentItem(); p; p = p->parentItem())
        for (const QMetaObject *m = p->metaObject(); m; m = m->superClass())
            if (QByteArray(m->className()).startsWith("ShapeBox"))
                return true;
    return false;
}

// The font size of a text in points; 0 when it was given in pixels.
inline qreal pointsOf(const QQuickItem *t)
{
    const qreal points = t->property("font").value<QFont>().pointSizeF();
    return points > 0 ? points : 0;
}

inline QString joined(const QStringList &list) { return list.join(QStringLiteral("\n  ")); }

// What a user would trip over among the visible texts under `root`: a text cut, cut at a side,
// running out of its box or covering another. Empty when there is nothing; the texts looked at
// must number at least `atLeast`, so that an empty screen does not pass for a tidy one.
inline QStringList textFaults(QQuickItem *root, int atLeast = 1)
{
    if (!root)
        return {QStringLiteral("no such item")};
    const QList<QQuickItem *> texts = visibleTexts(root);
    QStringList out;
    if (texts.size() < atLeast)
        out << QStringLiteral("only %1 texts on show").arg(texts.size());
    for (const QString &t : cutTexts(texts))
        out << QStringLiteral("cut: ") + t;
    for (const QString &t : clippedSideways(texts))
        out << QStringLiteral("cut at a side: ") + t;
    for (const QString &t : overflowingTexts(texts))
        out << QStringLiteral("out of its box: ") + t;
    for (const QString &t : overlappingTexts(texts))
        out << QStringLiteral("covering: ") + t;
    return out;
}

} // namespace merko::test
