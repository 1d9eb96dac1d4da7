#include "ops/conversion.h"

#include "net/poll_timer.h"
#include "ops/account_button.h"
#include "ops/command.h"
#include "ops/input_window.h"
#include "ui/number_format.h"
#include "window/form.h"

namespace merko::Conversion {

QString prefill(Cents available, const QString &separator)
{
    return available > Cents(0) ? available.toText(separator) : QString();
}

void convBTClick(
    Form &f, int currency, float available, const QString &abbreviation, const QString &readyText)
{
    Cents exact;
    if (!AccountButton::carriedAmount(f, readyText, &exact))
        return;
    f.inputWinStr1->setText(QStringLiteral("КОНВЕРТАЦИЯ из ") + abbreviation);
    f.inputWinStr2->setText(
        QStringLiteral("Укажите сумму в ") + abbreviation + QStringLiteral(" и целевую валюту"));
    f.inputWinStr3->setText(QString());
    f.inputWinEdit->setPrompt(QStringLiteral("Сумма ") + abbreviation);
    f.inputWinEdit->setText(prefill(exact, f.session.P2));
    f.inputWinEdit->setTagFloat(available);
    f.inputWinEdit->setTagCents(exact);
    f.inputWinEdit->setTagString(abbreviation);
    f.inputWinEdit->setTag(currency);
    f.inputWinCombo->show();
    f.cancelBTinputWin->setText(QStringLiteral("Отмена"));
    f.oneInputTab->setTagString(InputWindow::convertMode);
    f.okBTinputWin->setText(QStringLiteral("Обменять"));
    InputWindow::open(f);

    // The targets: every currency but the source, in the service's order.
    f.inputWinCombo->clear();
    for (const ComboItem &item : f.currCombo->items())
        if (item.tag != currency)
            f.inputWinCombo->addItem({item.text, item.tag});
    if (f.inputWinCombo->count() > 0)
        f.inputWinCombo->setItemIndex(0);
}

void run(Form &f, double amount, Cents exact, int target)
{
    CommandSpec spec {Command::Convert};
    spec.order = 4;
    spec.refusal = [amount, exact, target](Form &form) {
        if (amount == 0)
            return QStringLiteral("Введите корректную сумму!");
        if (exact > form.inputWinEdit->tagCents())
            return QStringLiteral("Недостаточно средств на счете!");
        if (target < 1)
            return QStringLiteral("Выберите целевую валюту!");
        return QString();
    };
    spec.fields = [amount, target](Form &form) {
        return QStringList {QStringLiteral("curr=") + QString::number(form.inputWinEdit->tag()),
            QStringLiteral("curr2=") + QString::number(target),
            QStringLiteral("sum=") + generalNumber(amount, form.session.P2)};
    };
    spec.afterWalk = [](Form &form) {
        InputWindow::close(form);
        form.Timer1->setInterval(50);
    };
    runCommand(f, spec);
}

} // namespace merko::Conversion
