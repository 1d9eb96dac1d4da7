#include "ops/account_button.h"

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

} // namespace merko::AccountButton
