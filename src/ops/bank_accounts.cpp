#include "ops/bank_accounts.h"

#include "net/poll_timer.h"
#include "ops/command.h"
#include "ui/display_text.h"
#include "window/dialogs.h"
#include "window/form.h"

namespace merko::BankAccounts {

namespace {

constexpr int rur = 3;

// A details group hides and shows with the two edits it holds.
void showGroup(Control *group, Control *code, Control *account, bool shown)
{
    for (Control *c : {group, code, account})
        c->setVisible(shown);
}

// An account number that starts like an IBAN (two letters, two check digits) is held to the
// IBAN rules (ISO 13616): 15 to 34 letters and digits whose check digits hold (mod 97 = 1).
// Blanks between the groups are allowed; letter case is not significant. Any other number is
// an account number of its own kind.
bool ibanShaped(const QString &number)
{
    return number.size() >= 4 && number[0].isLetter() && number[1].isLetter() && number[2].isDigit()
        && number[3].isDigit();
}

bool ibanHolds(const QString &number)
{
    if (number.size() < 15 || number.size() > 34)
        return false;
    // The first four characters go to the end; each letter counts as two digits (A = 10 ...).
    const QString moved = number.mid(4) + number.left(4);
    int rest = 0;
    for (const QChar c : moved) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            rest = (rest * 10 + (u - u'0')) % 97;
        else if (u >= u'A' && u <= u'Z')
            rest = (rest * 100 + (u - u'A' + 10)) % 97;
        else
            return false;
    }
    return rest == 1;
}

QString refusal(const Form &f)
{
    // The bank name goes on every account, and the service needs it.
    if (f.bank_name->text().trimmed().isEmpty())
        return QStringLiteral("Введите название банка!");
    // Beyond the IBAN check digits only minimum lengths are checked here; the service checks
    // the details themselves.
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
    if (const QString number = f.ACC_INO->text().remove(u' ').toUpper();
        ibanShaped(number) && !ibanHolds(number))
        return QStringLiteral("Введите корректный номер счета!");
    return {};
}

QStringList fields(const Form &f)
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

void openClick(Form &f)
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

void addClick(Form &f)
{
    CommandSpec spec {Command::NewBankAcc};
    spec.order = 15;
    spec.refusal = refusal;
    spec.fields = fields;
    spec.showDone = false;
    spec.onDone = [](Form &form, const QString &text) {
        // The account list's checksum is dropped, so the next poll brings the list whole; the
        // deposit window then selects the account that was not known before.
        QList<int> known;
        for (const ComboItem &account : form.allBankAcc->items())
            known << account.tag;
        form.session.bankAccountsBeforeAdd = known;
        form.allBankAcc->setTagString(QString());
        form.Timer1->setInterval(10);
        form.dialogs().message(displayText(text));
        form.winTab->previous();
        return true;
    };
    runCommand(f, spec);
}

void cancelClick(Form &f) { f.winTab->previous(); }

} // namespace merko::BankAccounts
