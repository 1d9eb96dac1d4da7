#include "ops/portfolio.h"

#include "net/poll_timer.h"
#include "ops/input_window.h"
#include "ui/wording.h"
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

// The holding's row, or null when the portfolio no longer shows it.
const InstrumentRow *holdingRow(const Form &f, int holding)
{
    for (const InstrumentRow &row : f.portfelLB->rows())
        if (row.holding == holding && !row.unionHost)
            return &row;
    return nullptr;
}

// The holding a question is about, as its row shows it.
QString holdingDetails(const Form &f, int holding)
{
    QString text = QStringLiteral("\n\n");
    const InstrumentRow *row = holdingRow(f, holding);
    if (row)
        text += QStringLiteral("KVIT №") + QString::number(row->number) + QStringLiteral(", ");
    text += QStringLiteral("доля №") + QString::number(holding);
    if (row)
        for (const RowText *line : {&row->line1, &row->line2})
            if (!line->isEmpty())
                text += u'\n' + line->toString();
    return text;
}

// A sale puts the holding up for sale at the amount; zero takes it off sale.
QString sellQuestion(const Form &f, const QString &amountText, double amount)
{
    const int holding = f.inputWinEdit->tag();
    if (amount == 0)
        return QStringLiteral("Снять долю с продажи?") + holdingDetails(f, holding);
    const InstrumentRow *row = holdingRow(f, holding);
    const QString shape = row ? row->line1 : QString();
    Cents exact;
    const QString sum = f.toAmount(amountText, nullptr, &exact)
        ? Wording::amountText(exact, Wording::decimalMarkOf(shape), Wording::currencyOfAmount(shape))
        : amountText;
    return QStringLiteral("Выставить долю на продажу на сумму ") + sum + u'?' + holdingDetails(f, holding);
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
    spec.question = [amountText, amount](Form &form) { return sellQuestion(form, amountText, amount); };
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
    spec.question = [tag](Form &form) {
        return QStringLiteral("Отменить заявку на покупку KVIT?") + holdingDetails(form, tag);
    };
    spec.destructive = true;
    spec.fields = [tag](Form &) { return QStringList {QStringLiteral("kus_id=") + QString::number(tag)}; };
    spec.earlyPoll = 50;
    runCommand(f, spec);
}

void goUnionBTClick(Form &f)
{
    CommandSpec spec {Command::Union};
    spec.order = 4;
    spec.needsSignIn = true;
    spec.question = [](Form &form) {
        qint64 holdings = 0;
        for (const InstrumentRow &row : form.portfelLB->rows())
            holdings += row.unionHost ? 0 : 1;
        return QStringLiteral("Объединить доли для всех KVIT из вашего портфеля?\n\nВ портфеле ")
            + Wording::countOf(holdings, u"доля", u"доли", u"долей") + u'.';
    };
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
