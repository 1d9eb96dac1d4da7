#include "sync/rating_list.h"

#include "net/xml_reply.h"
#include "sync/instrument_card.h"
#include "sync/instrument_element.h"
#include "sync/sections.h"
#include "window/form.h"

// The rating: one row per "rating" element of the refresh reply.
namespace merko {

namespace {

SectionResult ratingElement(Form &f, XmlNode node)
{
    RowTextBlock &texts = f.ratingLB->texts();
    InstrumentValues v;
    const ElementAttributes a(node);
    v.compIdText = texts.addTag(a.value("drCompID"));
    // The integers in the order the rows have always been read in: the first bad one names itself.
    const SectionResult read = readIntegers(a,
        {{nullptr, &v.number}, {"drType", &v.type}, {"aggType", &v.aggType}, {"drStatus", &v.status},
            {"drCompID", &v.compId}});
    if (!read.ok)
        return read;
    readLines(a, texts, v, 4);
    f.ratingLB->addRow(makeInstrumentRow(InstrumentList::Rating, std::move(v)));
    return {};
}

// Opens the card for a picture's tags; a text tag that is no company id opens nothing.
void openFromPicture(Form &f, int tag, const QString &tagString)
{
    int compId = 0;
    if (parseInt(tagString, &compId))
        InstrumentCard::open(f, tag, compId);
}

} // namespace

void registerRating(ReplyProcessor &processor)
{
    processor.addSection(QStringLiteral("rating"), ratingElement);
}

namespace RatingList {

void itemClick(Form &f, int row)
{
    if (row < 0 || row >= f.ratingLB->count())
        return;
    InstrumentCard::setBuyBlockVisible(f, false);
    const InstrumentRow &r = f.ratingLB->row(row);
    openFromPicture(f, r.number, r.compIdText);
}

void infoKVITopen(Form &f, int tag, const QString &tagString)
{
    InstrumentCard::setBuyBlockVisible(f, false);
    openFromPicture(f, tag, tagString);
}

void buyKVITClick(Form &f, int tag, const QString &tagString)
{
    InstrumentCard::setBuyBlockVisible(f, true);
    openFromPicture(f, tag, tagString);
}

} // namespace RatingList
} // namespace merko
