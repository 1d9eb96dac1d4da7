#include "ops/transactions.h"

#include "app/form1.h"
#include "ops/command.h"

namespace merko::Transactions {

namespace {

// The three commands differ in their number, sub-command, question, field and list.
void run(TForm1 &f, Command id, int order, const QString &question, const QString &field,
    TransactionRows *TForm1::*list, int transId)
{
    CommandSpec spec {id};
    spec.order = order;
    spec.question = [question](TForm1 &) { return question; };
    spec.fields = [field, transId](TForm1 &) { return QStringList {field + QString::number(transId)}; };
    spec.onDone = [list](TForm1 &form, const QString &) {
        (form.*list)->clear();
        return true;
    };
    spec.earlyPoll = 50;
    runCommand(f, spec);
}

} // namespace

void delTrans(TForm1 &f, int transId)
{
    run(f, Command::Del, 6, QStringLiteral("Удалить транзакцию?"), QStringLiteral("del="), &TForm1::transLB,
        transId);
}

void approve(TForm1 &f, int transId)
{
    run(f, Command::OkTrans, 2, QStringLiteral("Подтвердить транзакцию?"), QStringLiteral("id="),
        &TForm1::admTransLB, transId);
}

// Rejection is the approval's sub-command 1: the service refuses the transaction and returns
// its money.
void reject(TForm1 &f, int transId)
{
    run(f, Command::TransAbort, 1, QStringLiteral("Отклонить транзакцию?"), QStringLiteral("id="),
        &TForm1::admTransLB, transId);
}

} // namespace merko::Transactions
