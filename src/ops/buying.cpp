#include "ops/buying.h"

#include "ops/command.h"
#include "sync/instrument_card.h"
#include "window/form.h"

namespace merko::Buying {

namespace {

// The typed amount as a number and exactly: blanks removed, either decimal separator. False
// when it is none.
bool typedAmount(const Form &f, double *amount, Cents *exact)
{
    return f.toAmount(f.buySum->text(), amount, exact);
}

} // namespace

void goToBuyBlockClick(Form &f)
{
    InstrumentCard::setBuyBlockVisible(f, true);
    emit f.cardOpened();
}

QString refusal(const Form &f)
{
    double amount = 0;
    Cents exact;
    if (!typedAmount(f, &amount, &exact) || amount < 0.01)
        return QStringLiteral("Укажите корректную сумму покупки!");
    if (f.TitleKVIT_NUM->tag() < 1)
        return QStringLiteral("Выберите KVIT для покупки!");
    // Compared in cents with the card's amount: the whole of it may be bought, nothing above.
    if (exact > f.readySum->tagCents())
        return QStringLiteral("Недостаточно средств! Доступно: ") + f.readySum->text();
    return {};
}

QString question(const Form &f)
{
    return QStringLiteral("Купить KVIT №") + QString::number(f.TitleKVIT_NUM->tag())
        + QStringLiteral(" на сумму ") + f.buySum->text() + u' ' + f.readySum->text().right(3)
        + QStringLiteral(" ?");
}

void buyButtonClick(Form &f)
{
    CommandSpec spec {Command::Buy};
    spec.order = 2;
    spec.needsSignIn = true;
    spec.refusal = refusal;
    spec.question = question;
    spec.fields = [](Form &form) {
        // The edit keeps the amount as it was sent.
        form.buySum->setText(form.buySum->text().replace(u',', u'.'));
        return QStringList {QStringLiteral("dr_id=") + QString::number(form.TitleKVIT_NUM->tag()),
            QStringLiteral("kusSum=") + form.buySum->text()};
    };
    spec.onDone = [](Form &form, const QString &) {
        form.mainTab->setPage(form.TabItem2);
        form.TabControl3->first();
        return true;
    };
    spec.earlyPoll = 50;
    runCommand(f, spec);
}

} // namespace merko::Buying
