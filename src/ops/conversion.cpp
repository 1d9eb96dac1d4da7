#include "ops/conversion.h"

#include "net/poll_timer.h"
#include "ops/account_button.h"
#include "ops/command.h"
#include "ops/input_window.h"
#include "ui/number_format.h"
#include "ui/wording.h"
#include "window/form.h"

#include <cmath>

namespace merko::Conversion {

namespace {

// How hard a currency is: a rate is written per one unit of the harder of the two.
int hardness(int code)
{
    switch (code) {
    case 2: // EUR
        return 3;
    case 1: // USD
        return 2;
    case 3: // RUR
        return 1;
    default:
        return 0;
    }
}

// The rate the client last received, as the number of the softer currency one unit of the
// harder one buys: the bid when the harder is sold, the ask when it is bought, through USD
// for EUR and RUR. 0 when a rate it needs is unknown or no number.
double knownRate(const Form &f, int from, int to)
{
    const auto read = [&f](const Control *label) {
        double value = 0;
        return f.toDecimal(label->text().trimmed(), &value) && value > 0 ? value : 0.0;
    };
    const bool sellingHarder = hardness(from) > hardness(to);
    const double usdRur = read(sellingHarder ? f.USDRUR_BID : f.USDRUR_ASK);
    const double eurUsd = read(sellingHarder ? f.EURUSD_BID : f.EURUSD_ASK);
    const auto pair = [from, to](int a, int b) { return (from == a && to == b) || (from == b && to == a); };
    if (pair(1, 3))
        return usdRur;
    if (pair(2, 1))
        return eurUsd;
    if (pair(2, 3))
        return usdRur * eurUsd;
    return 0;
}

// What is debited, the rate and about what is credited. The service converts at its own rate
// of the moment, so the credited amount is an estimate.
QString question(const Form &f, Cents exact, int target)
{
    const int from = f.inputWinEdit->tag();
    const QString fromLetters = Wording::currencyLetters(from);
    const QString toLetters = Wording::currencyLetters(target);
    const QChar mark = AccountButton::decimalMark(f, from);
    QString text = QStringLiteral("Обменять ") + Wording::amountText(exact, mark, fromLetters)
        + QStringLiteral(" на ") + (toLetters.isEmpty() ? f.inputWinCombo->selectedText() : toLetters)
        + QStringLiteral("?\n\nСписать со счёта ") + fromLetters + QStringLiteral(": ")
        + Wording::amountText(exact, mark, fromLetters);
    const double rate = knownRate(f, from, target);
    if (rate > 0 && !toLetters.isEmpty()) {
        const bool sellingHarder = hardness(from) > hardness(target);
        const QString harder = sellingHarder ? fromLetters : toLetters;
        const QString softer = sellingHarder ? toLetters : fromLetters;
        const double amount = double(exact.count()) / 100.0;
        const double credited = sellingHarder ? amount * rate : amount / rate;
        text += QStringLiteral("\nКурс: 1 ") + harder + QStringLiteral(" = ")
            + QString::number(rate, 'f', rate < 10 ? 4 : 2) + u' ' + softer
            + QStringLiteral("\nЗачислить на счёт ") + toLetters + QStringLiteral(": около ")
            + Wording::amountText(Cents(qint64(std::floor(credited * 100.0 + 1e-6))), mark, toLetters)
            + QStringLiteral("\nТочную сумму сервис рассчитает по курсу на момент обмена.");
    } else {
        text += QStringLiteral("\nКурс обмена ещё не получен: сумму зачисления рассчитает сервис.");
    }
    return text;
}

} // namespace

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
    spec.question = [exact, target](Form &form) { return question(form, exact, target); };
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
