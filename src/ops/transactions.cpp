#include "ops/transactions.h"

#include "ops/command.h"
#include "window/form.h"

namespace merko::Transactions {

namespace {

// The question, then the transaction it is about as its row shows it: number, amount and
// currency, what it is and who asked (the lines the service wrote). A row gone meanwhile
// leaves the number alone.
QString question(TransactionRows *list, const QString &asked, int transId)
{
    QString text = asked + QStringLiteral("\n\nТранзакция №") + QString::number(transId);
    for (const TransactionRow &row : list->rows()) {
        if (row.transId != transId)
            continue;
        if (!row.line1.isEmpty())
            text += QStringLiteral(": ") + row.line1.toString();
        for (const RowText *line : {&row.line2, &row.line3, &row.line4})
            if (!line->isEmpty())
                text += u'\n' + line->toString();
        break;
    }
    return text;
}

// The three commands differ in their number, sub-command, question, field and list.
void run(Form &f, Command id, int order, const QString &asked, bool destructive, const QString &field,
    TransactionRows *Form::*list, int transId)
{
    CommandSpec spec {id};
    spec.order = order;
    spec.question = [asked, list, transId](Form &form) { return question(form.*list, asked, transId); };
    spec.destructive = destructive;
    spec.fields = [field, transId](Form &) { return QStringList {field + QString::number(transId)}; };
    spec.onDone = [list](Form &form, const QString &) {
        (form.*list)->clear();
        return true;
    };
    spec.earlyPoll = 50;
    runCommand(f, spec);
}

} // namespace

void delTrans(Form &f, int transId)
{
    run(f, Command::Del, 6, QStringLiteral("Удалить транзакцию?"), true, QStringLiteral("del="),
        &Form::transLB, transId);
}

void approve(Form &f, int transId)
{
    run(f, Command::OkTrans, 2, QStringLiteral("Подтвердить транзакцию?"), false, QStringLiteral("id="),
        &Form::admTransLB, transId);
}

// Rejection is the approval's sub-command 1: the service refuses the transaction and returns
// its money. It cannot be undone, so its question defaults to No.
void reject(Form &f, int transId)
{
    run(f, Command::TransAbort, 1, QStringLiteral("Отклонить транзакцию?"), true, QStringLiteral("id="),
        &Form::admTransLB, transId);
}

} // namespace merko::Transactions
