#pragma once

#include <QLatin1String>
#include <QString>

#include <vector>

namespace merko {

class Control;
class ReplyProcessor;
class Form;
struct Session;

// Each section's handler registration, as named in the table.
#define LIST_SECTION(items, checksum, list, reset, clearStep, handlers) void handlers(ReplyProcessor &);
#define SESSION_SECTION(checksum, handlers) void handlers(ReplyProcessor &);
#include "sync/sections.def"
#undef LIST_SECTION
#undef SESSION_SECTION

// What the session reset does to a section.
enum class SectionReset {
    Keep, // nothing
    AskAgain, // checksum "0", rows stay
    Forget, // rows emptied, checksum empty
};

// One data section of the refresh reply, made from a line of sync/sections.def: where its
// checksum is kept, the list or picker that shows it, and what empties and resets it.
struct DataSection
{
    QLatin1String checksum; // checksum element and refresh field
    QLatin1String closingTag; // empties the list; empty for a session-wide section
    Control *(*list)(const Form &); // the list or picker; null for a session-wide section
    QString Session::*sessionText; // where a session-wide section keeps its checksum
    void (*clear)(Form &); // empties the list or picker
    void (*commitRows)(Form &); // shows the rows queued by the walk
    void (*reserveRows)(Form &, int); // makes room for that many more queued rows
    SectionReset reset;
    int clearStep; // place in the clearing rule; 0 for none
    void (*registerHandlers)(ReplyProcessor &);

    QString checksumIn(const Form &f) const;
    void storeChecksum(Form &f, const QString &value) const;
    // The session reset's part for this section.
    void resetSession(Form &f) const;
};

namespace Sections {
// Every section, in the order of the refresh request's checksum fields.
const std::vector<DataSection> &all();
// The sections with a closing tag, in the order the clearing rule tests the tags.
const std::vector<const DataSection *> &inClearingOrder();
// Shows the rows each list queued during a walk, one insert per list.
void commitRows(Form &f);
} // namespace Sections

} // namespace merko
