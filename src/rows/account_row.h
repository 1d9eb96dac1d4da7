#pragma once

#include "ui/row_roles.h"

#include <QColor>
#include <QString>

namespace merko {

// One money account of the accounts page, built once from an "acc" element. The row and its
// three buttons (deposit, withdrawal, conversion) carry the same values: the currency code,
// the available amount in single precision and the currency abbreviation, and beside them the
// amount as exact text, which the operations read back from the pressed button. A row whose
// values could not all be read is kept, with its buttons greyed.
struct AccountRow
{
    int currency = 0; // currency code (integer tag)
    float ready = 0.0f; // available amount (float tag)
    QString abbreviation; // "RUR", "USD", "EUR" (text tag)
    QString readyText; // the available amount to the cent, as text; the money checks read it
    bool actionsEnabled = false; // the row was read whole: its buttons act
    QString line1, line2, line3, line4, line5; // shown as the server wrote them

    static const RowRoles<AccountRow> &roles()
    {
        static const RowRoles<AccountRow> table {
            {"currency", &AccountRow::currency},
            {"ready", &AccountRow::ready},
            {"abbreviation", &AccountRow::abbreviation},
            {"readyText", &AccountRow::readyText},
            {"actionsEnabled", &AccountRow::actionsEnabled},
            {"line1", &AccountRow::line1},
            {"line2", &AccountRow::line2},
            {"line3", &AccountRow::line3},
            {"line4", &AccountRow::line4},
            {"line5", &AccountRow::line5},
        };
        return table;
    }
};

} // namespace merko
