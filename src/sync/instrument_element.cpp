/*
 * Shared readers for the elements that become list rows: one fills integers from attributes or the
 * element's text, the other copies the numbered display lines into a row's text block.
 */
#include "sync/instrument_element.h"

#include "net/xml_reply.h"
#include "ui/display_text.h"

namespace merko {

SectionResult readIntegers(const pugi::xml_node &node, std::initializer_list<IntegerField> fields)
{
    return readIntegers(ElementAttributes(node), fields);
}

SectionResult readIntegers(const ElementAttributes &element, std::initializer_list<IntegerField> fields)
{
    const pugi::xml_node &node = element.node();
    for (const IntegerField &field : fields) {
        // Read from the parser's text; a QString is made only to name a bad value.
        const char *raw = "";
        bool readable = true;
        if (field.name)
            raw = element.value(field.name);
        else
            readable = textContent(node, &raw);
        // Targets are written as the loop goes, so after a failure the earlier ones already hold
        // new values; the caller should drop the whole row.
        if (readable && parseInt(raw, field.value))
            continue;
        // Text that could not be read is shown as empty in the message.
        const QString text = readable ? QString::fromUtf8(raw) : QString();
        const QString what
            = field.name ? QStringLiteral("«%1»").arg(QLatin1String(field.name)) : QStringLiteral("номер");
        return SectionResult::failed(QStringLiteral("в элементе «%1» %2 = «%3» не является целым числом")
                                         .arg(nameOf(node), what, text));
    }
    return {};
}

void readLines(const ElementAttributes &element, RowTextBlock &texts, InstrumentValues &values, int count)
{
    static const char *const names[] = {"str1", "str2", "str3", "str4", "str5"};
    // A count above 5 is cut to the five known names; 4 reads "str1" to "str4".
    for (int i = 0; i < count && i < 5; ++i)
        values.lines[i] = texts.add(element.value(names[i]));
}

} // namespace merko
