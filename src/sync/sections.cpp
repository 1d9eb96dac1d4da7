#include "sync/sections.h"

#include "window/form.h"

#include <algorithm>

namespace merko {

// A section whose elements have no handler: its checksum, clearing and reset still work from
// the table; the customer record comes by its own request, and the rows of the lists still
// marked so arrive with their row types.
void noHandlers(ReplyProcessor &) { }

namespace {
// Lists queue the rows of a walk; pickers take their items at once.
void commitQueued(ListBox *list) { list->commitRows(); }
void commitQueued(ComboBox *) { }
void reserveQueued(ListBox *list, int more) { list->model()->reserve(more); }
void reserveQueued(ComboBox *, int) { }
} // namespace

QString DataSection::checksumIn(const Form &f) const
{
    return list ? list(f)->tagString() : f.session.*sessionText;
}

void DataSection::storeChecksum(Form &f, const QString &value) const
{
    if (list)
        list(f)->setTagString(value);
    else
        f.session.*sessionText = value;
}

void DataSection::resetSession(Form &f) const
{
    switch (reset) {
    case SectionReset::Keep:
        return;
    case SectionReset::AskAgain:
        storeChecksum(f, QStringLiteral("0"));
        return;
    case SectionReset::Forget:
        if (clear)
            clear(f);
        storeChecksum(f, QString());
        return;
    }
}

namespace Sections {

const std::vector<DataSection> &all()
{
#define LIST_SECTION(items, checksum, name, reset, clearStep, handlers)                                      \
    {QLatin1String(#checksum), QLatin1String("</" #items ">"),                                               \
        [](const Form &f) -> Control * { return f.name; }, nullptr, [](Form &f) { f.name->clear(); },        \
        [](Form &f) { commitQueued(f.name); }, [](Form &f, int more) { reserveQueued(f.name, more); },       \
        SectionReset::reset, clearStep, handlers},
#define SESSION_SECTION(checksum, handlers)                                                                  \
    {QLatin1String(#checksum), QLatin1String(), nullptr, &Session::checksum, nullptr, nullptr, nullptr,      \
        SectionReset::Keep, 0, handlers},
    static const std::vector<DataSection> table = {
#include "sync/sections.def"
    };
#undef LIST_SECTION
#undef SESSION_SECTION
    return table;
}

const std::vector<const DataSection *> &inClearingOrder()
{
    static const std::vector<const DataSection *> order = [] {
        std::vector<const DataSection *> sections;
        for (const DataSection &s : all())
            if (s.clearStep > 0)
                sections.push_back(&s);
        std::sort(sections.begin(), sections.end(),
            [](const DataSection *a, const DataSection *b) { return a->clearStep < b->clearStep; });
        return sections;
    }();
    return order;
}

void commitRows(Form &f)
{
    for (const DataSection &s : all())
        if (s.commitRows)
            s.commitRows(f);
}

} // namespace Sections
} // namespace merko
