#pragma once

#include "net/closing_tags.h"
#include "net/xml_reply.h"
#include "sync/change_notices.h"
#include "ui/error_texts.h"

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <functional>

namespace merko {

class Form;
struct DataSection;

// What a section handler reports: ok, or the reason the element could not be taken.
struct SectionResult
{
    bool ok = true;
    QString error;
    static SectionResult failed(const QString &why) { return {false, why}; }
};

// Tells the user that a reply value could not be taken and the rest of that reply was skipped.
void reportMalformedReply(Form &f, const QString &why);

// The texts of the reply's "error" elements in document order, for the one box that shows them
// where the walk meets the first. Collection ends at an element whose text cannot be read, as
// the walk does; `removed` is taken out of each text.
ErrorTexts errorTexts(const ReplyOutline &outline, const QString &removed = {});
ErrorTexts errorTexts(const XmlReply &doc, const QString &removed = {});

using SectionHandler = std::function<SectionResult(Form &, XmlNode)>;

// The reply processor `refr`: it empties the four pending-reply slots in their fixed order,
// refresh, instrument, customer, upload. Each data section registers its handler by element
// name; the blocks of the instrument, customer and upload replies and the steps after the walk
// are hooks that their owners install.
class ReplyProcessor
{
public:
    explicit ReplyProcessor(Form &form);
    Q_DISABLE_COPY_MOVE(ReplyProcessor) // its error handler refers to it

    // Registers the handler of an element; while a data section registers its handlers, the
    // element counts as that section's.
    void addSection(const QString &elementName, SectionHandler handler);

    // The blocks of the instrument, customer and upload slots, registered by the rooms that own
    // those replies. A block returns false to end the run (its slot already emptied); a slot
    // without a block is left as it is.
    using Block = std::function<bool(Form &)>;
    void setInstrumentBlock(Block block) { m_instrumentBlock = std::move(block); }
    void setCustomerBlock(Block block) { m_customerBlock = std::move(block); }
    void setUploadBlock(Block block) { m_uploadBlock = std::move(block); }
    // After the walk of a refresh reply: the profile pickers' fill, then the merge row.
    void setPickerFill(std::function<void(Form &)> fill) { m_pickerFill = std::move(fill); }
    void setUnionHost(std::function<void(Form &)> host) { m_unionHost = std::move(host); }

    void run();
    bool isRunning() const { return m_running; }
    // The refresh slot's text parsed off this thread; used when the slot still holds that text.
    void setPreparedRefresh(std::shared_ptr<PreparedReply> reply) { m_preparedRefresh = std::move(reply); }

private:
    bool refreshBlock();
    void clearingRule(const ClosingTags &tags);
    // Hands each element of the run to its name's handler, up to the first that fails (`failed`).
    SectionResult walkRun(const ElementRun &run, XmlNode *failed);
    // After a walk stopped at `failed`: the sections of that element and of every element after
    // it forget their checksums, so that the next poll asks for them whole again.
    void forgetUnfinished(XmlNode failed);
    // Reports a reply value that could not be taken; the run then ends with the slot empty.
    void reportMalformed(const QString &why);

    Form &f;
    QHash<QString, SectionHandler> m_sections;
    QHash<QString, const DataSection *> m_sectionOf; // element name -> the data section it belongs to
    const DataSection *m_registering = nullptr;
    Block m_instrumentBlock;
    Block m_customerBlock;
    Block m_uploadBlock;
    std::function<void(Form &)> m_pickerFill;
    std::function<void(Form &)> m_unionHost;
    bool m_running = false;
    std::shared_ptr<PreparedReply> m_preparedRefresh;
    // The refresh reply's errors, shown in one box where the walk meets the first of them.
    ErrorTexts m_errors;
    bool m_errorsShown = false;
    ChangeNotices m_notices; // what the rebuilt sections changed, told to the investor
};

} // namespace merko
