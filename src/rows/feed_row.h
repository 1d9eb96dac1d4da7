#pragma once

#include "ui/row_roles.h"

#include <QColor>
#include <QString>

namespace merko {

// One message of the feed, built once when the section arrives. A tap expands it to its whole
// text and a second tap collapses it (sync/feed_list); the delegate only draws.
struct FeedRow
{
    static constexpr qreal collapsedHeight = 65;
    // What an expanded row adds to its wrapped message: the header lines and rules.
    static constexpr qreal expandedExtra = 66;

    int forId = 0; // message id (integer tag)
    RowText forCode; // message kind as sent (text tag)
    RowText line1, line2, line3; // header lines
    RowText message;
    QColor backgroundColor; // yellow for service messages ("2"), light blue otherwise
    qreal rowHeight = collapsedHeight;
    bool expanded = false; // the message wraps and shows whole
    // Header lines and message, for the search filter, made when asked for.
    QString searchText() const
    {
        return joinedText({line1.utf8(), line2.utf8(), line3.utf8(), message.utf8()});
    }

    static const RowRoles<FeedRow> &roles()
    {
        static const RowRoles<FeedRow> table {
            {"forId", &FeedRow::forId},
            {"forCode", &FeedRow::forCode},
            {"line1", &FeedRow::line1},
            {"line2", &FeedRow::line2},
            {"line3", &FeedRow::line3},
            {"message", &FeedRow::message},
            {"backgroundColor", &FeedRow::backgroundColor},
            {"rowHeight", &FeedRow::rowHeight},
            {"expanded", &FeedRow::expanded},
            {"searchText", &FeedRow::searchText},
        };
        return table;
    }
};

} // namespace merko
