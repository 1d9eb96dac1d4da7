#include "ops/in_out.h"

#include "ops/account_button.h"
#include "ops/command.h"
#include "sync/reference_lists.h"
#include "ui/display_text.h"
#include "ui/wording.h"
#include "window/dialogs.h"
#include "window/form.h"
#include "window/links.h"
#include "window/payment_ways.h"

#include <QScopeGuard>
#include <QUrl>

namespace merko::InOut {

namespace {

const QString deposit = QStringLiteral("1");
const QString withdrawal = QStringLiteral("2");

// A picker and what sits inside or beside it: they show and hide together.
void showWith(Control *picker, Control *inner, bool shown)
{
    picker->setVisible(shown);
    inner->setVisible(shown);
}

void selectFirst(ComboBox *picker)
{
    if (picker->count() > 0)
        picker->setItemIndex(0);
}

void open(Form &f, int currency, float available, Cents exact, const QString &direction, const QString &title,
    const QString &abbreviation)
{
    f.Go_in_out_BT->setTag(currency);
    f.Go_in_out_BT->setTagFloat(available);
    f.Go_in_out_BT->setTagCents(exact);
    f.Go_in_out_BT->setTagString(direction);
    f.mainTab->hide();
    f.winTab->show();
    f.winTab->setPage(f.in_out_Tab);
    f.in_out_header->setText(title + abbreviation + u')');

    // The ways of payment of this direction; the group is kept in the float tag.
    const float group = direction == deposit ? 1.0f : 2.0f;
    f.in_out_typeCB->clear();
    for (const ComboItem &way : f.pmtTypeCombo->items()) {
        if (way.tagFloat == group)
            f.in_out_typeCB->addItem({.text = way.text, .tag = way.tag});
    }
    selectFirst(f.in_out_typeCB);
    typeChange(f);

    // A new opening starts from the first account, whatever was added before.
    f.session.bankAccountsBeforeAdd.reset();
    f.bankAccCB->clear();
    for (const ComboItem &account : f.allBankAcc->items()) {
        if (account.tagFloat == float(currency))
            f.bankAccCB->addItem({.text = account.text, .tag = account.tag, .tagFloat = account.tagFloat});
    }
    selectFirst(f.bankAccCB);
}

// Every query value is percent-encoded, so that "&", "#", "+" or a blank in a name or an
// e-mail cannot end the value early or change the link.
QString queryValue(const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

QString partnerLink(const Form &f)
{
    return f.env().config.partnerDepositUrl + QStringLiteral("?com=1&compID=") + queryValue(f.compID->text())
        + QStringLiteral("&sum=") + queryValue(f.in_out_sum->text()) + QStringLiteral("&email=")
        + queryValue(f.email->text()) + QStringLiteral("&phone=") + queryValue(f.custphoneEdit->text())
        + QStringLiteral("&fio=") + queryValue(f.fio->text());
}

// What the request sends, or why it is not sent, and the page to open after its "done".
struct Request
{
    QString refusal;
    QStringList fields;
    QString link;
};

// The saved card or the typed number; false when there is neither.
bool cardFields(const Form &f, QStringList &fields)
{
    const bool saved = f.cardsSel->itemIndex() >= 0;
    if (!saved && f.cardNum->text().isEmpty())
        return false;
    fields << QStringLiteral("cardNum=") + f.cardNum->text();
    if (saved)
        fields << QStringLiteral("cardNumSel=") + f.cardsSel->selectedText();
    return true;
}

// The saved wallet or the typed one under the names the way of payment uses.
bool purseFields(const Form &f, QStringList &fields, const QString &typed, const QString &chosen)
{
    const bool saved = f.purseSel->itemIndex() >= 0;
    if (!saved && f.purse->text().isEmpty())
        return false;
    fields << typed + u'=' + f.purse->text();
    if (saved)
        fields << chosen + u'=' + f.purseSel->selectedText();
    return true;
}

bool bankAccountField(const Form &f, QStringList &fields)
{
    if (f.bankAccCB->itemIndex() < 0)
        return false;
    fields << QStringLiteral("bankAccTrans=")
            + QString::number(f.bankAccCB->item(f.bankAccCB->itemIndex()).tag);
    return true;
}

// The source the way takes, under the names it is sent with; false when there is none.
bool sourceFields(const Form &f, const PaymentWay &way, QStringList &fields)
{
    switch (way.source) {
    case PaymentSource::BankAccount:
        return bankAccountField(f, fields);
    case PaymentSource::Card:
        return cardFields(f, fields);
    case PaymentSource::Wallet:
        return purseFields(f, fields, QLatin1String(way.typedField), QLatin1String(way.chosenField));
    case PaymentSource::None:
        break;
    }
    return true;
}

// The fields of the way after the order, and the page to open after the service's "done". A
// way the table does not know for this direction sends nothing more.
void wayFields(const Form &f, int type, bool deposit, Request &r)
{
    const PaymentWay *way = paymentWay(type);
    if (!way || way->deposit != deposit)
        return;
    if (!sourceFields(f, *way, r.fields))
        r.refusal = QString::fromUtf8(way->missing);
    if (way->extraField)
        r.fields << QLatin1String(way->extraField);
    if (way->partnerLink)
        r.link = partnerLink(f);
    else if (way->link)
        r.link = f.env().config.*way->link;
}

// A withdrawal is compared in cents with the balance the window carries: the whole balance
// can be withdrawn, and nothing above it.
QString withdrawalRefusal(const Form &f)
{
    Cents amount;
    if (!f.toAmount(amountText(f), nullptr, &amount))
        return QStringLiteral("Укажите корректную сумму вывода!");
    if (amount > f.Go_in_out_BT->tagCents())
        return QStringLiteral("Сумма превышает остаток по счету!");
    return {};
}

Request request(const Form &f)
{
    const int type = paymentType(f);
    Request r;
    r.fields << QStringLiteral("type=") + QString::number(type) << QStringLiteral("sum=") + amountText(f)
             << QStringLiteral("curr=") + QString::number(f.Go_in_out_BT->tag());
    if (f.Go_in_out_BT->tagString() == deposit) {
        r.fields << QStringLiteral("order=2");
        wayFields(f, type, true, r);
    } else if (f.Go_in_out_BT->tagString() == withdrawal) {
        r.refusal = withdrawalRefusal(f);
        if (!r.refusal.isEmpty())
            return r;
        r.fields << QStringLiteral("order=3");
        wayFields(f, type, false, r);
    }
    return r;
}

// A typed value where there is one, otherwise the one chosen in the picker.
QString typedOrChosen(const Control *typed, const ComboBox *picker)
{
    return typed->text().isEmpty() ? picker->selectedText() : typed->text();
}

// What the request will do: the direction, the amount and the account, the way of payment and
// the bank account, card or wallet it takes, and the page it opens.
QString question(const Form &f, const Request &r)
{
    const int currency = f.Go_in_out_BT->tag();
    const QString letters = Wording::currencyLetters(currency);
    Cents exact;
    const QString sum = f.toAmount(amountText(f), nullptr, &exact)
        ? Wording::amountText(exact, AccountButton::decimalMark(f, currency), letters)
        : f.in_out_sum->text() + u' ' + letters;
    const bool in = f.Go_in_out_BT->tagString() == deposit;
    QString text = in ? QStringLiteral("Пополнить счёт ") + letters + QStringLiteral(" на ") + sum + u'?'
                      : QStringLiteral("Вывести ") + sum + QStringLiteral(" со счёта ") + letters + u'?';
    text += QStringLiteral("\n\nСпособ: ") + f.in_out_typeCB->selectedText();
    const PaymentWay *way = paymentWay(paymentType(f));
    switch (way ? way->source : PaymentSource::None) {
    case PaymentSource::BankAccount:
        text += (in ? QStringLiteral("\nС банковского счёта: ") : QStringLiteral("\nНа банковский счёт: "))
            + f.bankAccCB->selectedText();
        break;
    case PaymentSource::Card:
        text += (in ? QStringLiteral("\nС карты: ") : QStringLiteral("\nНа карту: "))
            + typedOrChosen(f.cardNum, f.cardsSel);
        break;
    case PaymentSource::Wallet:
        text += (in ? QStringLiteral("\nС кошелька: ") : QStringLiteral("\nНа кошелёк: "))
            + typedOrChosen(f.purse, f.purseSel);
        break;
    case PaymentSource::None:
        break;
    }
    if (!r.link.isEmpty())
        text += QStringLiteral("\nПосле ответа сервиса откроется страница оплаты в браузере.");
    return text;
}

} // namespace

int paymentType(const Form &f)
{
    const int index = f.in_out_typeCB->itemIndex();
    return index >= 0 ? f.in_out_typeCB->item(index).tag : 0;
}

QString amountText(const Form &f)
{
    return f.in_out_sum->text().remove(u' ').replace(f.session.P1, f.session.P2);
}

void inBTClick(Form &f, int currency, float available, const QString &abbreviation, const QString &readyText)
{
    Cents exact;
    if (!AccountButton::carriedAmount(f, readyText, &exact))
        return;
    open(f, currency, available, exact, deposit, QStringLiteral("ПОПОЛНЕНИЕ ("), abbreviation);
}

void outBTClick(Form &f, int currency, float available, const QString &abbreviation, const QString &readyText)
{
    Cents exact;
    if (!AccountButton::carriedAmount(f, readyText, &exact))
        return;
    // Withdrawals need the tax number and the passport scan in the profile first.
    if (f.cust_status->text().toInt() == 0 && f.compStatus->text().toInt() <= 10) {
        if (f.dialogs().confirm(QStringLiteral(
                "Для вывода со счета вам необходимо заполнить данные личного профиля с указанием налогового "
                "номера (ИНН) и загрузить фотокопию паспорта. Перейти к профилю?"))) {
            f.mainTab->setPage(f.TabItem7);
            f.TabControl5->setPage(f.profileTab);
        }
        return;
    }
    open(f, currency, available, exact, withdrawal, QStringLiteral("ВЫВОД ("), abbreviation);
}

void typeChange(Form &f)
{
    const int type = paymentType(f);
    const PaymentWay *way = paymentWay(type);
    // A way the table does not know keeps the caption, or asks for a request when it is one of
    // withdrawal.
    const QString caption = way ? QString::fromUtf8(way->caption)
        : type >= 20            ? QStringLiteral("Подать заявку")
                                : QString();
    const PaymentSource source = way ? way->source : PaymentSource::None;
    const bool bank = source == PaymentSource::BankAccount;
    const bool cards = source == PaymentSource::Card;
    const bool purses = source == PaymentSource::Wallet;
    const bool escrowCards = way && way->escrowCards;
    const bool escrowPurse = way && way->escrowWallet;
    if (!caption.isEmpty())
        f.Go_in_out_BT->setText(caption);

    // A card or wallet number typed for one way belongs to it: another way starts empty. Each
    // edit keeps in its integer tag the way it was last shown for.
    for (Control *typed : {f.cardNum, f.purse}) {
        if (typed->tag() != type) {
            typed->setText(QString());
            typed->setTag(type);
        }
    }

    showWith(f.bankAccCB, f.Button12, bank);
    showWith(f.cardsSel, f.cardNum, cards);
    showWith(f.purseSel, f.purse, purses);
    showWith(f.escrowCardEdit, f.Button1, escrowCards);
    showWith(f.escrowCardEdit_2, f.Button18, escrowCards);
    showWith(f.escrowWMpurse, f.Button2, escrowPurse);
    if (cards)
        selectFirst(f.cardsSel);
    if (purses) // the saved wallets of this way's system
        ReferenceLists::copyPurses(f, type, f.purseSel);
    if (escrowCards) {
        f.escrowCardEdit->setText(f.session.escrowCardRUR);
        f.escrowCardEdit_2->setText(f.session.escrowCardRUR_2);
    }
    if (escrowPurse) {
        switch (f.Go_in_out_BT->tag()) {
        case 1:
            f.escrowWMpurse->setText(f.session.wmPurseUSD);
            break;
        case 2:
            f.escrowWMpurse->setText(f.session.wmPurseEUR);
            break;
        case 3:
            f.escrowWMpurse->setText(f.session.wmPurseRUR);
            break;
        default:
            break;
        }
    }
}

void goClick(Form &f)
{
    if (f.in_out_sum->text().isEmpty()) {
        f.dialogs().message(QStringLiteral("Укажите сумму заявки!"));
        return;
    }
    f.Go_in_out_BT->setEnabled(false);
    const auto enableAgain = qScopeGuard([&f] { f.Go_in_out_BT->setEnabled(true); });

    const Request r = request(f);
    CommandSpec spec {Command::InOut};
    spec.refusal = [&r](Form &) { return r.refusal; };
    spec.question = [&r](Form &form) { return question(form, r); };
    spec.fields = [&r](Form &) { return r.fields; };
    spec.showDone = false;
    spec.onDone = [&r](Form &form, const QString &text) {
        form.in_out_sum->setText(QString());
        form.winTab->hide();
        form.mainTab->show();
        form.dialogs().message(displayText(text));
        if (!r.link.isEmpty())
            Links::openWebPage(form, r.link);
        return true;
    };
    // The balances change at once: "Доступно", "Резерв" and "Ожидается" are brought up to date
    // right after the window closes, not at the next regular poll.
    spec.earlyPoll = 50;
    runCommand(f, spec);
}

void goExit(Form &f)
{
    const QString text = amountText(f);
    double amount = 0;
    if (!f.toDecimal(text, &amount))
        f.in_out_sum->setText(QString());
    else if (amount > 0)
        f.in_out_sum->setText(text);
}

void cancelClick(Form &f)
{
    f.winTab->hide();
    f.mainTab->show();
}

} // namespace merko::InOut
