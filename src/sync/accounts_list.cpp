#include "net/xml_reply.h"
#include "sync/reply_processor.h"
#include "sync/sections.h"
#include "ui/display_text.h"
#include "window/form.h"

// The money accounts: one row per "acc" element, and the four totals of the accounts page.
namespace merko {

namespace {

SectionResult accElement(Form &f, XmlNode node)
{
    // The row goes in first and keeps what it got before a value that cannot be read.
    AccountRow row;
    const auto keep = [&f, &row] { f.accLB->addRow(row); };

    const QString currencyText = attr(node, "accCurr");
    if (!parseInt(currencyText, &row.currency)) {
        row.currency = 0;
        keep();
        return SectionResult::failed(
            QStringLiteral("в элементе «acc» «accCurr» = «%1» не является целым числом").arg(currencyText));
    }
    const QString readyText = attr(node, "accReady");
    double ready = 0;
    Cents exact;
    if (!f.toAmount(readyText, &ready, &exact)) {
        keep();
        return SectionResult::failed(
            QStringLiteral("в элементе «acc» «accReady» = «%1» не является числом").arg(readyText));
    }
    row.ready = float(ready);
    row.readyText = exact.toText(f.session.P2);
    row.actionsEnabled = true;
    row.abbreviation = displayText(attr(node, "accCurrTxt"));
    row.line1 = displayText(attr(node, "str1"));
    row.line2 = displayText(attr(node, "str2"));
    row.line3 = displayText(attr(node, "str3"));
    row.line4 = displayText(attr(node, "str4"));
    row.line5 = displayText(attr(node, "str5"));
    keep();
    return {};
}

// A total is shown as the server wrote it.
template<Control *Form::*Label> SectionResult total(Form &f, XmlNode node)
{
    QString text;
    if (!textContent(node, &text))
        return SectionResult::failed(QStringLiteral("итог «%1» не читается").arg(nameOf(node)));
    (f.*Label)->setText(displayText(text));
    return {};
}

} // namespace

void registerAccounts(ReplyProcessor &processor)
{
    processor.addSection(QStringLiteral("acc"), accElement);
    processor.addSection(QStringLiteral("readyTotSum"), total<&Form::readyTotal>);
    processor.addSection(QStringLiteral("balanceTotSum"), total<&Form::balanceTot>);
    processor.addSection(QStringLiteral("waitRechTotSum"), total<&Form::waitRechTot>);
    processor.addSection(QStringLiteral("blockTotSum"), total<&Form::blockTot>);
}

} // namespace merko
