/*
 * Reads what an account row's button needs from the form: the exact amount parsed from its text,
 * and the decimal mark taken from the first account row in the wanted currency.
 */
#include "ops/account_button.h"

#include "ui/wording.h"
#include "window/form.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAccounts, "merko.accounts", QtInfoMsg)

namespace merko::AccountButton {

bool carriedAmount(const Form &f, const QString &readyText, Cents *available)
{
    if (f.toAmount(readyText, nullptr, available))
        return true;
    qCInfo(lcAccounts) << "a button of an account row that could not be read: nothing done";
    return false;
}

QChar decimalMark(const Form &f, int currency)
{
    for (const AccountRow &row : f.accLB->rows())
        if (row.currency == currency)
            return Wording::decimalMarkOf(row.line1);
    return u'.';
}

} // namespace merko::AccountButton
