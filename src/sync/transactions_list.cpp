#include "net/xml_reply.h"
#include "rows/transaction_row.h"
#include "sync/instrument_element.h"
#include "sync/sections.h"
#include "ui/display_text.h"
#include "window/form.h"

// The history ("trans" elements) and the administrator's approval list ("admTrans"): the same
// element, one row each, appended in the server's order.
namespace merko {

namespace {

SectionResult readTransaction(Form &f, const pugi::xml_node &node, RowTextBlock &texts, TransactionValues *v)
{
    const ElementAttributes a(node);
    const SectionResult read
        = readIntegers(a, {{nullptr, &v->transId}, {"curr", &v->curr}, {"confirm", &v->confirm}});
    if (!read.ok)
        return read;
    // The amount may come with blanks between the thousands.
    const QString sum = QString::fromUtf8(a.value("sum")).remove(u' ');
    if (!f.toDecimal(sum, &v->sum))
        return SectionResult::failed(QStringLiteral("в элементе «%1» «sum» = «%2» не является числом")
                                         .arg(nameOf(node), attr(node, "sum")));
    static const char *const names[] = {"str1", "str2", "str3", "str4"};
    for (int i = 0; i < 4; ++i)
        v->lines[i] = texts.add(a.value(names[i]));
    return {};
}

SectionResult transElement(Form &f, const pugi::xml_node &node)
{
    TransactionValues v;
    const SectionResult read = readTransaction(f, node, f.transLB->texts(), &v);
    if (read.ok)
        f.transLB->addRow(makeTransactionRow(TransactionList::History, std::move(v)));
    return read;
}

SectionResult admTransElement(Form &f, const pugi::xml_node &node)
{
    TransactionValues v;
    const SectionResult read = readTransaction(f, node, f.admTransLB->texts(), &v);
    if (read.ok)
        f.admTransLB->addRow(makeTransactionRow(TransactionList::Approvals, std::move(v)));
    return read;
}

} // namespace

void registerTransactions(ReplyProcessor &processor)
{
    processor.addSection(QStringLiteral("trans"), transElement);
}

void registerApprovals(ReplyProcessor &processor)
{
    processor.addSection(QStringLiteral("admTrans"), admTransElement);
}

} // namespace merko
