#include "ops/account_button.h"

#include "app/form1.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAccounts, "merko.accounts", QtInfoMsg)

namespace merko::AccountButton {

bool carriedAmount(const TForm1 &f, const QString &readyText, Cents *available)
{
    if (f.toAmount(readyText, nullptr, available))
        return true;
    qCInfo(lcAccounts) << "a button of an account row that could not be read: nothing done";
    return false;
}

} // namespace merko::AccountButton
