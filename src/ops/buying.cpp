#include "ops/buying.h"

#include "app/form1.h"
#include "ops/command.h"
#include "sync/instrument_card.h"

#include <cmath>

namespace merko::Buying {

namespace {

// The typed amount as a number: blanks removed, either decimal separator. False when it is
// none (infinities and NaN included: they are no amount).
bool typedAmount(const TForm1 &f, double *amount)
{
    return f.toDecimal(f.buySum->text().remove(u' '), amount) && std::isfinite(*amount);
}

} // namespace

void goToBuyBlockClick(TForm1 &f)
{
    InstrumentCard::setBuyBlockVisible(f, true);
    emit f.cardOpened();
}

QString refusal(const TForm1 &f)
{
    double amount = 0;
    if (!typedAmount(f, &amount) || amount < 0.01)
        return QStringLiteral("Укажите корректную сумму покупки!");
    if (f.TitleKVIT_NUM->tag() < 1)
        return QStringLiteral("Выберите KVIT для покупки!");
    // The stored available amount carries a small allowance (see the card), so the whole of it
    // may be bought.
    if (amount > double(f.readySum->tagFloat()))
        return QStringLiteral("Недостаточно средств! Доступно: ") + f.readySum->text();
    return {};
}

QString question(const TForm1 &f)
{
    return QStringLiteral("Купить KVIT №") + QString::number(f.TitleKVIT_NUM->tag())
        + QStringLiteral(" на сумму ") + f.buySum->text() + u' ' + f.readySum->text().right(3)
        + QStringLiteral(" ?");
}

void buyButtonClick(TForm1 &f)
{
    CommandSpec spec {Command::Buy};
    spec.order = 2;
    spec.needsSignIn = true;
    spec.refusal = refusal;
    spec.question = question;
    spec.fields = [](TForm1 &form) {
        // The edit keeps the amount as it was sent.
        form.buySum->setText(form.buySum->text().replace(u',', u'.'));
        return QStringList {QStringLiteral("dr_id=") + QString::number(form.TitleKVIT_NUM->tag()),
            QStringLiteral("kusSum=") + form.buySum->text()};
    };
    spec.onDone = [](TForm1 &form, const QString &) {
        form.mainTab->setPage(form.TabItem2);
        form.TabControl3->first();
        return true;
    };
    spec.earlyPoll = 50;
    runCommand(f, spec);
}

} // namespace merko::Buying
