#include "ops/portfolio.h"

#include "net/poll_timer.h"
#include "ops/input_window.h"
#include "window/form.h"

namespace merko::Portfolio {

namespace {

// Why a sale of `amountText` (worth `amount`) cannot be sent; empty when it can.
QString sellRefusal(const Form &f, const QString &amountText, double amount)
{
    // Zero takes the holding off sale and a negative amount is the server's to judge: only a
    // real sale is held against the holding's amount.
    if (!(amount > 0))
        return {};
    const QString sizeText = f.inputWinEdit->tagString();
    Cents size;
    if (!f.toAmount(sizeText, nullptr, &size))
        return QStringLiteral("Размер KVIT «%1» не удалось прочитать как число. Продажа не отправлена: "
                              "дождитесь обновления портфеля и попробуйте снова.")
            .arg(sizeText);
    // Compared in cents, exactly: the whole holding can be sold, and nothing above it.
    Cents exact;
    if (!f.toAmount(amountText, nullptr, &exact) || exact > size)
        return QStringLiteral("Сумма продажи превышает размер KVIT!");
    return {};
}

} // namespace

void sellKVITClick(Form &f, int tag, const QString &tagString)
{
    InputWindow::openForSale(f, tag, tagString);
}

CommandOutcome sellKVIT(Form &f, const QString &amountText, double amount)
{
    CommandSpec spec {Command::Sell};
    spec.order = 3;
    spec.refusal = [amountText, amount](Form &form) { return sellRefusal(form, amountText, amount); };
    spec.fields = [amountText](Form &form) {
        // The server reads a point, whatever separator the user's locale writes.
        return QStringList {QStringLiteral("kus_id=") + QString::number(form.inputWinEdit->tag()),
            QStringLiteral("sellKusSum=") + QString(amountText).replace(u',', u'.')};
    };
    spec.afterWalk = [](Form &form) {
        InputWindow::close(form);
        form.Timer1->setInterval(50);
    };
    return runCommand(f, spec);
}

void cancelKVITClick(Form &f, int tag)
{
    CommandSpec spec {Command::Cancel};
    spec.order = 6;
    spec.question = [](Form &) { return QStringLiteral("Отменить заявку на покупку KVIT?"); };
    spec.fields = [tag](Form &) { return QStringList {QStringLiteral("kus_id=") + QString::number(tag)}; };
    spec.earlyPoll = 50;
    runCommand(f, spec);
}

void goUnionBTClick(Form &f)
{
    CommandSpec spec {Command::Union};
    spec.order = 4;
    spec.needsSignIn = true;
    spec.question
        = [](Form &) { return QStringLiteral("Объединить доли для всех KVIT из вашего портфеля?"); };
    spec.beforePost = [](Form &form) { form.goUnionBT->setEnabled(false); };
    spec.afterPost = [](Form &form) { form.goUnionBT->setEnabled(true); };
    spec.onDone = [](Form &form, const QString &) {
        // The button rides in the last row: it is parked before the rows go, and the emptied
        // checksum makes the next poll bring the whole portfolio with a new last row.
        form.moveControl(form.goUnionBT, form.system2);
        form.portfelLB->clear();
        form.portfelLB->setTagString(QString());
        return true;
    };
    spec.earlyPoll = 50;
    runCommand(f, spec);
}

} // namespace merko::Portfolio
