/*
 * Fills the bookmark list from the refresh reply and opens the card of a tapped row. The row links
 * the two steps: markElement stores the company id as text in it, and itemClick parses that text
 * again when the row is tapped.
 */
#include "sync/bookmarks_list.h"

#include "net/xml_reply.h"
#include "sync/instrument_card.h"
#include "sync/instrument_element.h"
#include "sync/sections.h"
#include "window/form.h"

// The bookmarks: one row per "mark" element of the refresh reply.
namespace merko {

namespace {

SectionResult markElement(Form &f, XmlNode node)
{
    RowTextBlock &texts = f.markLB->texts();
    InstrumentValues v;
    const ElementAttributes a(node);
    v.compIdText = texts.addTag(a.value("drCompID"));
    const SectionResult read = readIntegers(a,
        {{nullptr, &v.number}, {"mark_id", &v.markId}, {"drType", &v.type}, {"aggType", &v.aggType},
            {"drStatus", &v.status}, {"drCompID", &v.compId}});
    // An element whose integers cannot be read adds no row; the failed result goes back to the
    // caller.
    if (!read.ok)
        return read;
    readLines(a, texts, v, 4);
    f.markLB->addRow(makeInstrumentRow(InstrumentList::Bookmarks, std::move(v)));
    return {};
}

} // namespace

void registerBookmarks(ReplyProcessor &processor)
{
    processor.addSection(QStringLiteral("mark"), markElement);
}

namespace BookmarksList {

void itemClick(Form &f, int row)
{
    // An index outside the list, such as -1, does nothing and leaves the buy block as it was.
    if (row < 0 || row >= f.markLB->count())
        return;
    InstrumentCard::setBuyBlockVisible(f, true);
    const InstrumentRow &r = f.markLB->row(row);
    int compId = 0;
    if (parseInt(r.compIdText, &compId))
        InstrumentCard::open(f, r.number, compId);
}

} // namespace BookmarksList
} // namespace merko
