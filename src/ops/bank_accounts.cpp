#include "ops/bank_accounts.h"

#include "app/dialogs.h"
#include "app/form1.h"
#include "net/poll_timer.h"
#include "ops/command.h"
#include "ui/display_text.h"

namespace merko::BankAccounts {

namespace {

constexpr int rur = 3;

// A details group hides and shows with the two edits it holds.
void showGroup(Control *group, Control *code, Control *account, bool shown)
{
    for (Control *c : {group, code, account})
        c->setVisible(shown);
}

QString refusal(const TForm1 &f)
{
    // Only the minimum lengths are checked here; the service checks the details themselves.
    if (f.Go_in_out_BT->tag() == rur) {
        if (f.BIC_RF->text().size() < 9)
            return QStringLiteral("Введите корректный БИК!");
        if (f.ACC_RF->text().size() < 20)
            return QStringLiteral("Введите корректный номер счета!");
        return {};
    }
    if (f.SWIFT_INO->text().size() < 4)
        return QStringLiteral("Введите корректный SWIFT!");
    if (f.ACC_INO->text().size() < 4)
        return QStringLiteral("Введите корректный номер счета!");
    return {};
}

QStringList fields(const TForm1 &f)
{
    // Both groups' details go, the hidden group's too.
    const int currency = f.Go_in_out_BT->tag();
    return {QStringLiteral("bank_name=") + f.bank_name->text(),
        QStringLiteral("ru_bank_bik=") + f.BIC_RF->text(),
        QStringLiteral("acc_num_inside=") + f.ACC_RF->text(), QStringLiteral("swift=") + f.SWIFT_INO->text(),
        QStringLiteral("acc_iban=") + f.ACC_INO->text(),
        QStringLiteral("acc_currency=") + QString::number(currency),
        QStringLiteral("beneficiaryName=")
            + (currency == rur ? f.Poluchatel_RF->text() : f.Poluchatel_INO->text())};
}

} // namespace

void openClick(TForm1 &f)
{
    showGroup(f.Poluchatel_RF, f.BIC_RF, f.ACC_RF, false);
    showGroup(f.Poluchatel_INO, f.SWIFT_INO, f.ACC_INO, false);
    switch (f.Go_in_out_BT->tag()) {
    case 1:
    case 2:
        showGroup(f.Poluchatel_INO, f.SWIFT_INO, f.ACC_INO, true);
        f.addBankAccTitle->setText(f.Go_in_out_BT->tag() == 1 ? QStringLiteral("Добавить счет (USD)")
                                                              : QStringLiteral("Добавить счет (EUR)"));
        break;
    case rur:
        showGroup(f.Poluchatel_RF, f.BIC_RF, f.ACC_RF, true);
        f.addBankAccTitle->setText(QStringLiteral("Добавить счет (RUR)"));
        break;
    default:
        break;
    }
    f.winTab->next();
}

void addClick(TForm1 &f)
{
    CommandSpec spec {Command::NewBankAcc};
    spec.order = 15;
    spec.refusal = refusal;
    spec.fields = fields;
    spec.showDone = false;
    spec.onDone = [](TForm1 &form, const QString &text) {
        // The account list's checksum is dropped, so the next poll brings the list whole.
        form.allBankAcc->setTagString(QString());
        form.Timer1->setInterval(10);
        form.dialogs().message(displayText(text));
        form.winTab->previous();
        return true;
    };
    runCommand(f, spec);
}

void cancelClick(TForm1 &f) { f.winTab->previous(); }

} // namespace merko::BankAccounts
