#pragma once

#include "ui/row_roles.h"

#include <QColor>
#include <QString>

namespace merko {

// Which list a transaction row is built for: the investor's history or the administrator's
// approval list. Both share one layout; they differ in the line sizes (the view's part) and in
// what a pending transaction's buttons do.
enum class TransactionList { History, Approvals };

// One money transaction of the history or the approval list, built once when its section
// arrives. Every display value is computed here; the delegate only draws.
struct TransactionRow
{
    int transId = 0; // what the row's buttons act on
    QString currency; // "USD", "EUR", "RUR": the icon; empty for a code this client does not know
    RowText line1, line2, line3, line4;
    QColor line1Color; // by state and sign of the amount
    bool pending = false; // awaiting approval: the row has its buttons
    int confirm = 0; // the state as sent (not drawn): > 0 processed, 1 of them approved
    double sum = 0.0; // the signed amount as sent (not drawn)
    // The button of a pending row: "delete" (history) or "done" (approval list), with its caption.
    QString buttonPicture;
    QString buttonCaption;
    // The approval list's second button of a pending row; empty caption: none.
    QString rejectCaption;
    int rowHeight = 70;
    // The four lines, for the search filter, made when asked for.
    QString searchText() const;

    static const RowRoles<TransactionRow> &roles()
    {
        static const RowRoles<TransactionRow> table {
            {"transId", &TransactionRow::transId},
            {"currency", &TransactionRow::currency},
            {"line1", &TransactionRow::line1},
            {"line2", &TransactionRow::line2},
            {"line3", &TransactionRow::line3},
            {"line4", &TransactionRow::line4},
            {"line1Color", &TransactionRow::line1Color},
            {"pending", &TransactionRow::pending},
            {"buttonPicture", &TransactionRow::buttonPicture},
            {"buttonCaption", &TransactionRow::buttonCaption},
            {"rejectCaption", &TransactionRow::rejectCaption},
            {"rowHeight", &TransactionRow::rowHeight},
            {"searchText", &TransactionRow::searchText},
        };
        return table;
    }
};

// The values of one "trans" or "admTrans" element that the row is built from.
struct TransactionValues
{
    int transId = 0;
    double sum = 0.0; // signed amount
    int curr = 0; // 1 USD, 2 EUR, 3 RUR
    int confirm = 0; // > 0 confirmed, otherwise pending
    RowText lines[4];
};

TransactionRow makeTransactionRow(TransactionList list, TransactionValues &&values);

} // namespace merko
