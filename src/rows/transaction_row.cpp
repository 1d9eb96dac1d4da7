/*
 * Builds the display row of one money transaction. makeTransactionRow() moves the texts out of its
 * input and derives the pending flag from the confirmation code; that flag then decides the first
 * line's colour and whether captions for buttons are filled in.
 */
#include "rows/transaction_row.h"

#include "ui/wording.h"

#include <QStringList>

namespace merko {

namespace {

// Confirmed money in dark colours, pending money in bright ones; green in, red out.
const QColor &line1Colour(bool confirmed, double sum)
{
    static const QColor confirmedIn(0xFF006400u), confirmedOut(0xFF8B0000u);
    static const QColor pendingIn(0xFF28A828u), pendingOut(0xFFFF0000u);
    // A zero amount counts as incoming.
    if (confirmed)
        return sum >= 0 ? confirmedIn : confirmedOut;
    return sum >= 0 ? pendingIn : pendingOut;
}

} // namespace

QString TransactionRow::searchText() const
{
    return joinedText({line1.utf8(), line2.utf8(), line3.utf8(), line4.utf8()});
}

TransactionRow makeTransactionRow(TransactionList list, TransactionValues &&v)
{
    TransactionRow row;
    row.transId = v.transId;
    row.currency = Wording::currencyLetters(v.curr);
    row.line1 = std::move(v.lines[0]);
    row.line2 = std::move(v.lines[1]);
    row.line3 = std::move(v.lines[2]);
    row.line4 = std::move(v.lines[3]);
    // Zero and negative codes are pending, and 1 or more is processed. With confirm 0 and sum -50
    // the first line is bright red; with confirm 1 it is dark red.
    row.pending = v.confirm < 1;
    row.confirm = v.confirm;
    row.sum = v.sum;
    row.line1Color = line1Colour(!row.pending, v.sum);
    // A processed row keeps its picture and captions empty. Only the approval list sets a reject
    // caption, so a history row has a single button.
    if (row.pending) {
        if (list == TransactionList::History) {
            row.buttonPicture = QStringLiteral("delete");
            row.buttonCaption = QStringLiteral("Удалить");
        } else {
            row.buttonPicture = QStringLiteral("done");
            row.buttonCaption = QStringLiteral("Одобрить");
            row.rejectCaption = QStringLiteral("Отклонить");
        }
    }
    return row;
}

} // namespace merko
