#include "ops/transactions.h"

#include "ops/command.h"
#include "window/form.h"

namespace merko::Transactions {

namespace {

// The three commands differ in their number, sub-command, question, field and list.
void run(Form &f, Command id, int order, const QString &question, const QString &field,
    TransactionRows *Form::*list, int transId)
{
    CommandSpec spec {id};
    spec.order = order;
    spec.question = [question](Form &) { return question; };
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
    run(f, Command::Del, 6, QStringLiteral("Удалить транзакцию?"), QStringLiteral("del="), &Form::transLB,
        transId);
}

void approve(Form &f, int transId)
{
    run(f, Command::OkTrans, 2, QStringLiteral("Подтвердить транзакцию?"), QStringLiteral("id="),
        &Form::admTransLB, transId);
}

// Rejection is the approval's sub-command 1: the service refuses the transaction and returns
// its money.
void reject(Form &f, int transId)
{
    run(f, Command::TransAbort, 1, QStringLiteral("Отклонить транзакцию?"), QStringLiteral("id="),
        &Form::admTransLB, transId);
}

} // namespace merko::Transactions
