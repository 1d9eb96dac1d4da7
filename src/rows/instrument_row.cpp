/*
 * Turns the parsed values of one instrument into a finished display row. makeInstrumentRow() moves
 * the texts out of its input, lets setTile() and setBadge() derive the parts common to the three
 * lists, then sets height, right picture and extra colours by list. The portfolio takes its
 * picture from setHoldingPicture(), which weighs the holding's state against the instrument's
 * status. Codes outside the known ranges give blank or neutral parts instead of an error.
 */
#include "rows/instrument_row.h"

#include <QStringList>

#include <charconv>

namespace merko {

namespace {

const QColor dimGrey(0xFF696969u);
const QColor white(0xFFFFFFFFu);
const QColor green(0xFF008000u);
const QColor red(0xFFFF0000u);
const QColor limeGreen(0xFF32CD32u);
const QColor peru(0xFFCD853Fu);
const QColor darkGreen(0xFF006400u);
// QColor(QRgb) drops the alpha, so colours with one are made by fromRgba.
const QColor transparent = QColor::fromRgba(0x00000000u);

// The status tile: letters by aggregator type, background and letter colour by status.
void setTile(InstrumentRow &row, int aggType, int status)
{
    switch (aggType) {
    case 1:
        row.tileLetters = QStringLiteral("A");
        break;
    case 10:
        row.tileLetters = QStringLiteral("AR");
        break;
    case 20:
        row.tileLetters = QStringLiteral("LA");
        break;
    default:
        row.tileLetters.clear();
    }
    struct Colours
    {
        QColor tile, letters;
    };
    // Indexed by status - 1, so the order of the entries is the order of the status codes.
    static const Colours byStatus[] = {
        {QColor(0xFFFFFF00u), green}, // 1 collecting: yellow, green letters
        {QColor(0xFF7BBE00u), white}, // 2 in circulation: green
        {QColor(0xFFFFDD00u), red}, // 3 payment delayed: gold, red letters
        {QColor(0xFFFE0000u), white}, // 4 default: red
        {QColor(0xFFCCCCCCu), white}, // 5 redeemed: grey
    };
    // Both codes must be known: type 10 with status 3 shows a red "AR" on gold, while type 10 with
    // status 0 loses its letters again below. The range test also keeps the table index within 0
    // to 4.
    row.tileShown = !row.tileLetters.isEmpty() && status >= 1 && status <= 5;
    if (!row.tileShown) {
        row.tileLetters.clear();
        row.tileColor = transparent;
        row.tileLetterColor = transparent;
        return;
    }
    row.tileColor = byStatus[status - 1].tile;
    row.tileLetterColor = byStatus[status - 1].letters;
}

// The type badge; its text colour is also the number's.
void setBadge(InstrumentRow &row, int type, int status)
{
    row.badgeTextColor = white;
    switch (type) {
    case 0:
        row.badgeText = QStringLiteral("CLASSIC");
        row.badgeColor = transparent;
        // CLASSIC has no strip of its own, so its text lies on the tile and takes the tile's
        // letter colour: green on yellow for status 1, red on gold for status 3. Other types keep
        // white.
        if (status == 1)
            row.badgeTextColor = green;
        else if (status == 3)
            row.badgeTextColor = red;
        break;
    case 1: {
        static const QColor target(0xFFAC7C46u);
        row.badgeText = QStringLiteral("TARGET");
        row.badgeColor = target;
        break;
    }
    case 2: {
        static const QColor multi(0xFFDB4056u);
        row.badgeText = QStringLiteral("MULTI");
        row.badgeColor = multi;
        break;
    }
    default: // a type this client does not know: no name, no strip
        row.badgeText.clear();
        row.badgeColor = transparent;
    }
}

// The first line's colour. Status 2, 5 and unknown codes share dark green; the reference is to a
// file-level constant, so it stays valid after the call.
const QColor &statusColor(int status)
{
    switch (status) {
    case 1:
        return limeGreen;
    case 3:
        return peru;
    case 4:
        return red;
    default:
        return darkGreen;
    }
}

// The company id in decimal: the text as sent when it is written so already (as it always is),
// without making another.
RowText decimalTag(RowText &&sent, int compId)
{
    // The longest int, -2147483648, takes 11 characters, so the conversion cannot run out of room.
    // to_chars writes no terminating zero, hence the explicit length.
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, compId);
    const QByteArrayView decimal(digits, written.ptr - digits);
    // With id 7, a sent "7" is moved through unchanged, while "007" is replaced by "7".
    return sent.utf8() == decimal ? std::move(sent) : RowText::of(QString::fromLatin1(decimal));
}

// The portfolio's right picture by holding state and instrument status.
void setHoldingPicture(InstrumentRow &row, int state, int status)
{
    row.rightPicture.clear();
    row.rightCaption.clear();
    row.rightTappable = false;
    // An active holding (state 1) can be cancelled while the instrument has status 1 and sold at
    // status 2 to 4; at status 5 it only shows "done". State 3 shows "done" whatever the status,
    // and state 2 shows "waitProfit". Other pairs, such as state 1 with status 0, leave the
    // picture empty.
    if (state == 1 && status == 1) {
        row.rightPicture = QStringLiteral("delete");
        row.rightCaption = QStringLiteral("Отмена");
        row.rightTappable = true;
    } else if (state == 1 && status >= 2 && status <= 4) {
        row.rightPicture = QStringLiteral("sell");
        row.rightCaption = QStringLiteral("Продать");
        row.rightTappable = true;
    } else if ((state == 1 && status == 5) || state == 3) {
        row.rightPicture = QStringLiteral("done");
    } else if (state == 2) {
        row.rightPicture = QStringLiteral("waitProfit");
    }
}

} // namespace

InstrumentRow makeInstrumentRow(InstrumentList list, InstrumentValues &&v)
{
    InstrumentRow row;
    row.number = v.number;
    // Copied, not moved, because the next line still needs the text and then moves it away.
    row.compIdText = v.compIdText;
    row.pictureTag = decimalTag(std::move(v.compIdText), v.compId);
    row.markId = v.markId;
    row.holding = v.holding;
    row.holdingSum = std::move(v.holdingSum);
    row.status = v.status;
    row.holdingState = v.holdingState;

    setTile(row, v.aggType, v.status);
    setBadge(row, v.type, v.status);

    row.line1 = std::move(v.lines[0]);
    row.line2 = std::move(v.lines[1]);
    row.line3 = std::move(v.lines[2]);
    row.line4 = std::move(v.lines[3]);
    row.line1Color = statusColor(v.status);
    row.line2Color = row.line3Color = row.line4Color = row.line5Color = dimGrey;

    switch (list) {
    case InstrumentList::Rating:
    case InstrumentList::Bookmarks:
        row.rowHeight = 60;
        row.chevron = list == InstrumentList::Rating;
        // A bookmark can be deleted at any status, but a rating row offers no purchase once the
        // status is 5.
        if (list == InstrumentList::Bookmarks) {
            row.rightPicture = QStringLiteral("delete");
            row.rightTappable = true;
        } else if (v.status != 5) {
            row.rightPicture = QStringLiteral("buy");
            row.rightCaption = QStringLiteral("Купить");
            row.rightTappable = true;
        }
        row.searchable = true;
        break;
    case InstrumentList::Portfolio:
        row.rowHeight = 85;
        row.line5 = std::move(v.lines[4]);
        if (v.holdingState == 3)
            row.rowOpacity = 0.4;
        // Overrides the status colour set above: a holding in state 2 with status 4 has a grey
        // first line, not a red one.
        if (v.holdingState == 2 || v.holdingState == 3)
            row.line1Color = dimGrey;
        // The same condition as the "sell" picture in setHoldingPicture(), so the red fifth line
        // and the sell button appear together.
        if (v.holdingState == 1 && v.status >= 2 && v.status <= 4)
            row.line5Color = red;
        setHoldingPicture(row, v.holdingState, v.status);
        break;
    }
    return row;
}

QString InstrumentRow::searchText() const
{
    // Portfolio rows and the merge-button row never set the flag, so they yield an empty text.
    if (!searchable)
        return {};
    return joinedText({QByteArray::number(number), line1.utf8(), line2.utf8(), line3.utf8(), line4.utf8()});
}

InstrumentRow makeUnionHostRow()
{
    InstrumentRow row;
    row.unionHost = true;
    row.rowHeight = 100;
    // A default QColor is invalid rather than transparent, so these are set explicitly.
    row.tileColor = row.tileLetterColor = row.badgeColor = transparent;
    return row;
}

} // namespace merko
