#include "sync/portfolio_list.h"

#include "net/xml_reply.h"
#include "sync/instrument_element.h"
#include "sync/sections.h"
#include "ui/display_text.h"
#include "window/form.h"

// The portfolio: one row per "portfel" element of the refresh reply, the seven totals above
// the list, and the row that holds the merge button after the holdings.
namespace merko {

namespace {

SectionResult holdingElement(Form &f, XmlNode node)
{
    RowTextBlock &texts = f.portfelLB->texts();
    InstrumentValues v;
    const ElementAttributes a(node);
    v.compIdText = texts.addTag(a.value("drCompID"));
    v.holdingSum = texts.addTag(a.value("kusSum"));
    // The holding state is read first: it decides the row's fading before anything else.
    const SectionResult read = readIntegers(a,
        {{"kusStatus", &v.holdingState}, {"dr_id", &v.number}, {"drType", &v.type}, {nullptr, &v.holding},
            {"drCompID", &v.compId}, {"aggType", &v.aggType}, {"drStatus", &v.status}});
    if (!read.ok)
        return read;
    readLines(a, texts, v, 5);
    f.portfelLB->addRow(makeInstrumentRow(InstrumentList::Portfolio, std::move(v)));
    return {};
}

// A total is shown as the server wrote it, in the label that stands for it.
SectionHandler totalHandler(Control *Form::*label)
{
    return [label](Form &f, XmlNode node) {
        QString text;
        if (!textContent(node, &text))
            return SectionResult::failed(QStringLiteral("итог «%1» не читается").arg(nameOf(node)));
        (f.*label)->setText(displayText(text));
        return SectionResult();
    };
}

} // namespace

void registerPortfolio(ReplyProcessor &processor)
{
    processor.addSection(QStringLiteral("portfel"), holdingElement);
    const struct
    {
        const char *element;
        Control *Form::*label;
    } totals[] = {
        {"portfelVolume", &Form::portfelVolume1},
        {"portf_RUR", &Form::portf_RUR},
        {"portf_USD", &Form::portf_USD},
        {"portf_EUR", &Form::portf_EUR},
        {"portfelNakopleno", &Form::portfelVolume2},
        {"totTakeProfit", &Form::portfelVolume3},
        {"portfelSale", &Form::portfelVolume4},
    };
    for (const auto &t : totals)
        processor.addSection(QString::fromLatin1(t.element), totalHandler(t.label));
    processor.setUnionHost(PortfolioList::addUnionHost);
}

namespace PortfolioList {

void addUnionHost(Form &f)
{
    f.portfelLB->addRow(makeUnionHostRow());
    f.portfelLB->commitRows();
    f.moveControl(f.goUnionBT, f.portfelLB);
}

} // namespace PortfolioList
} // namespace merko
