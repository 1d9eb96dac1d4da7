#pragma once

#include "ui/row_roles.h"

#include <QColor>
#include <QString>

namespace merko {

// Which list an instrument row is built for: the three lists share one layout and differ in a
// few values (height, right picture, colours of the portfolio).
enum class InstrumentList { Rating, Bookmarks, Portfolio };

// One instrument of the rating, the bookmarks or the portfolio, built once when its section
// arrives. Every display value is computed here; the delegate only draws.
struct InstrumentRow
{
    // Tags, as the row and its pictures carry them.
    int number = 0; // instrument number: shown on the tile, opens the card
    RowText compIdText; // "drCompID" as sent (the row's text tag)
    RowText pictureTag; // the company id written back in decimal (the pictures' text tag)
    int markId = 0; // bookmark id (bookmarks only)
    int holding = 0; // holding number (portfolio only): the right picture's integer tag
    RowText holdingSum; // "kusSum" (portfolio only): the right picture's text tag
    // What the row was drawn from, for telling what changed since the last time (not drawn).
    int status = 0; // instrument status 1 to 5
    int holdingState = 0; // "kusStatus" (portfolio only)

    // Status tile: letters by aggregator type, colours by status; empty but tappable when
    // either is unknown.
    bool tileShown = false;
    QString tileLetters; // "A", "AR", "LA"
    QColor tileColor;
    QColor tileLetterColor;
    // Type badge along the tile's bottom and the number across its top.
    QString badgeText; // "CLASSIC", "TARGET", "MULTI"; empty for an unknown type
    QColor badgeColor; // transparent for CLASSIC
    QColor badgeTextColor; // also the colour of the number

    // Text block: up to five one-line texts, each with its colour.
    RowText line1, line2, line3, line4, line5;
    QColor line1Color, line2Color, line3Color, line4Color, line5Color;

    // Right picture: "buy", "delete", "sell", "done", "waitProfit" or empty for none; its
    // caption under it ("Купить", "Отмена", "Продать") and whether it answers taps.
    QString rightPicture;
    QString rightCaption;
    bool rightTappable = false;

    int rowHeight = 60;
    qreal rowOpacity = 1.0;
    bool chevron = false; // the "more" accessory of rating rows
    bool unionHost = false; // the portfolio's last row, which holds the merge button
    bool searchable = false; // the rating's and the bookmarks' rows, not the portfolio's

    // Number and lines, for the search filter; empty when not searchable. Made when asked for:
    // the filter keeps what it folded while a search lasts, and nobody else needs it.
    QString searchText() const;

    static const RowRoles<InstrumentRow> &roles()
    {
        static const RowRoles<InstrumentRow> table {
            {"number", &InstrumentRow::number},
            {"compIdText", &InstrumentRow::compIdText},
            {"pictureTag", &InstrumentRow::pictureTag},
            {"markId", &InstrumentRow::markId},
            {"holding", &InstrumentRow::holding},
            {"holdingSum", &InstrumentRow::holdingSum},
            {"tileShown", &InstrumentRow::tileShown},
            {"tileLetters", &InstrumentRow::tileLetters},
            {"tileColor", &InstrumentRow::tileColor},
            {"tileLetterColor", &InstrumentRow::tileLetterColor},
            {"badgeText", &InstrumentRow::badgeText},
            {"badgeColor", &InstrumentRow::badgeColor},
            {"badgeTextColor", &InstrumentRow::badgeTextColor},
            {"line1", &InstrumentRow::line1},
            {"line2", &InstrumentRow::line2},
            {"line3", &InstrumentRow::line3},
            {"line4", &InstrumentRow::line4},
            {"line5", &InstrumentRow::line5},
            {"line1Color", &InstrumentRow::line1Color},
            {"line2Color", &InstrumentRow::line2Color},
            {"line3Color", &InstrumentRow::line3Color},
            {"line4Color", &InstrumentRow::line4Color},
            {"line5Color", &InstrumentRow::line5Color},
            {"rightPicture", &InstrumentRow::rightPicture},
            {"rightCaption", &InstrumentRow::rightCaption},
            {"rightTappable", &InstrumentRow::rightTappable},
            {"rowHeight", &InstrumentRow::rowHeight},
            {"rowOpacity", &InstrumentRow::rowOpacity},
            {"chevron", &InstrumentRow::chevron},
            {"unionHost", &InstrumentRow::unionHost},
            {"searchText", &InstrumentRow::searchText},
        };
        return table;
    }
};

// The values of one "rating", "mark" or "portfel" element that the row is built from.
struct InstrumentValues
{
    int number = 0;
    RowText compIdText;
    int compId = 0;
    int aggType = 0;
    int status = 0;
    int type = 0;
    RowText lines[5];
    int markId = 0; // bookmarks
    int holding = 0; // portfolio
    RowText holdingSum; // portfolio
    int holdingState = 0; // portfolio: "kusStatus"
};

// Computes every display value of a row of `list` (tile, badge, colours, right picture, height,
// search text).
InstrumentRow makeInstrumentRow(InstrumentList list, InstrumentValues &&values);

// The portfolio's last row: no tags, no pictures, only the room for the merge button.
InstrumentRow makeUnionHostRow();

} // namespace merko
