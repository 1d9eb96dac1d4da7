/*
 * Turns history and approval elements of a refresh reply into list rows. Both handlers share one
 * reader, which fills a TransactionValues and puts the text lines into the target list's own
 * block; the row built from them is queued there. A failed read goes back to the walk, which stops
 * at that element.
 */
#include "net/xml_reply.h"
#include "rows/transaction_row.h"
#include "sync/instrument_element.h"
#include "sync/sections.h"
#include "ui/display_text.h"
#include "ui/number_format.h"
#include "window/form.h"

#include <QVarLengthArray>

// The history ("trans" elements) and the administrator's approval list ("admTrans"): the same
// element, one row each, appended in the server's order.
namespace merko {

namespace {

// Texts are added last, so an element refused for a bad number leaves nothing in `texts`.
SectionResult readTransaction(XmlNode node, RowTextBlock &texts, TransactionValues *v)
{
    const ElementAttributes a(node);
    const SectionResult read
        = readIntegers(a, {{nullptr, &v->transId}, {"curr", &v->curr}, {"confirm", &v->confirm}});
    if (!read.ok)
        return read;
    // The amount may come with blanks between the thousands.
    QVarLengthArray<char, 32> sum;
    // Only the plain space is dropped: "1 257.50" is read as "1257.50".
    for (char c : a.value("sum"))
        if (c != ' ')
            sum.append(c);
    if (!readDecimal(QByteArrayView(sum.data(), sum.size()), &v->sum))
        return SectionResult::failed(QStringLiteral("в элементе «%1» «sum» = «%2» не является числом")
                                         .arg(nameOf(node), attr(node, "sum")));
    static constexpr std::string_view names[] = {"str1", "str2", "str3", "str4"};
    for (int i = 0; i < 4; ++i)
        v->lines[i] = texts.add(a.value(names[i]));
    return {};
}

SectionResult transElement(Form &f, XmlNode node)
{
    TransactionValues v;
    const SectionResult read = readTransaction(node, f.transLB->texts(), &v);
    // Added only after a complete read, so a failed element leaves no partial row.
    if (read.ok)
        f.transLB->addRow(makeTransactionRow(TransactionList::History, std::move(v)));
    return read;
}

SectionResult admTransElement(Form &f, XmlNode node)
{
    TransactionValues v;
    const SectionResult read = readTransaction(node, f.admTransLB->texts(), &v);
    if (read.ok)
        f.admTransLB->addRow(makeTransactionRow(TransactionList::Approvals, std::move(v)));
    return read;
}

} // namespace

void registerTransactions(ReplyProcessor &processor)
{
    processor.addSection(QStringLiteral("trans"), transElement);
}

// "admTrans" then counts as the registering section's: a walk failing at or before one blanks that
// section's checksum.
void registerApprovals(ReplyProcessor &processor)
{
    processor.addSection(QStringLiteral("admTrans"), admTransElement);
}

} // namespace merko
