/*
 * Builds the feed's rows from the refresh reply and folds or unfolds a message when its row is
 * tapped. Opening a row measures the message in messageFont at the list's text width, so the row's
 * height follows the length of its text.
 */
#include "sync/feed_list.h"

#include "net/xml_reply.h"
#include "sync/instrument_element.h"
#include "sync/sections.h"
#include "ui/display_text.h"
#include "ui/text_measure.h"
#include "window/form.h"

#include <QStringList>

// The feed: one row per "forum" element of the refresh reply.
namespace merko {

namespace {

SectionResult forumElement(Form &f, XmlNode node)
{
    FeedRow row;
    const ElementAttributes a(node);
    const SectionResult read = readIntegers(a, {{"for_id", &row.forId}});
    if (!read.ok)
        return read;
    std::string_view message;
    // The id and the message are both read before anything goes into the list's text block, so a
    // failed element leaves neither texts nor a row behind.
    if (!textContent(node, &message))
        return SectionResult::failed(QStringLiteral("текст сообщения ленты №%1 не читается").arg(row.forId));
    RowTextBlock &texts = f.forumLB->texts();
    row.forCode = texts.addTag(a.value("forCode"));
    row.line1 = texts.add(a.value("str1"));
    row.line2 = texts.add(a.value("str2"));
    row.line3 = texts.add(a.value("str3"));
    row.message = texts.add(message);
    // Only a kind of exactly "2" is a service message.
    row.backgroundColor = QColor::fromRgba(row.forCode.utf8() == "2" ? 0xFFFFDD00u : 0xFFD8E9FFu);
    f.forumLB->addRow(std::move(row));
    return {};
}

} // namespace

void registerFeed(ReplyProcessor &processor) { processor.addSection(QStringLiteral("forum"), forumElement); }

namespace FeedList {

// The height of an opened row is measured in this font, so changing it changes how tall opened
// messages get.
QFont messageFont()
{
    QFont font(QStringLiteral("DejaVu Sans")); // the window's font family
    font.setPointSize(11);
    font.setBold(true);
    return font;
}

void itemClick(Form &f, int index)
{
    if (index < 0 || index >= f.forumLB->count())
        return;
    FeedRow row = f.forumLB->row(index);
    // The height, not the expanded flag, decides which way the tap goes, so the two must change
    // together.
    if (row.rowHeight == FeedRow::collapsedHeight) {
        // A measure supplied by the environment takes precedence over wrappedTextHeight.
        const TextMeasure &measure = f.env().textHeight ? f.env().textHeight : wrappedTextHeight;
        row.expanded = true;
        row.rowHeight = measure(row.message, messageFont(), f.forumLB->textWidth()) + FeedRow::expandedExtra;
    } else {
        row.expanded = false;
        row.rowHeight = FeedRow::collapsedHeight;
    }
    f.forumLB->setRow(index, std::move(row));
}

} // namespace FeedList
} // namespace merko
