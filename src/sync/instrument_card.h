#pragma once

#include <QString>
#include <QStringList>

namespace merko {

class Control;
class ReplyProcessor;
class Form;

// The instrument card: opening it (the background instrument request), the reply block of the
// reply processor that fills it, and the tap on one of its lines.
namespace InstrumentCard {

// Opens the card for instrument `kvitId` of company `compId` and asks for its data in the
// background; does nothing while an instrument reply waits to be processed.
void open(Form &f, int kvitId, int compId);
// The request's form lines, in wire order.
QStringList request(const Form &f, int kvitId);
// Shows or hides the six rows of the buy block together.
void setBuyBlockVisible(Form &f, bool visible);
// The instrument slot's block of the reply processor; false ends the processor's run.
bool processReply(Form &f);
// A tap on the card line `itemName`: its explanation on the information page.
void itemClick(Form &f, const QString &itemName);
// The value label of a card line, or null for a line without one.
Control *valueLabel(const Form &f, const QString &itemName);

} // namespace InstrumentCard
} // namespace merko
