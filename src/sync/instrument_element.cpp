/*
 * Turns one reply element into the integers and text lines of a row. Section handlers read the
 * integers first and build their row or item only when the result is ok; a failed result carries a
 * message naming the element, the field and the offending value.
 */
#include "sync/instrument_element.h"

#include "net/xml_reply.h"
#include "ui/display_text.h"

namespace merko {

SectionResult readIntegers(XmlNode node, std::initializer_list<IntegerField> fields)
{
    return readIntegers(ElementAttributes(node), fields);
}

SectionResult readIntegers(const ElementAttributes &element, std::initializer_list<IntegerField> fields)
{
    const XmlNode node = element.node();
    for (const IntegerField &field : fields) {
        // Read from the parser's text; a QString is made only to name a bad value.
        std::string_view raw;
        bool readable = true;
        if (!field.fromText)
            raw = element.value(field.name);
        else
            readable = textContent(node, &raw);
        // Reading stops at the first bad field, but the fields before it are already stored, so a
        // caller must not use its values after a failure.
        if (readable && parseInt(raw, field.value))
            continue;
        const QString text = readable ? QString::fromUtf8(raw.data(), qsizetype(raw.size())) : QString();
        const QString what = !field.fromText
            ? QStringLiteral("«%1»").arg(QLatin1String(field.name.data(), qsizetype(field.name.size())))
            : QStringLiteral("номер");
        return SectionResult::failed(QStringLiteral("в элементе «%1» %2 = «%3» не является целым числом")
                                         .arg(nameOf(node), what, text));
    }
    return {};
}

void readLines(const ElementAttributes &element, RowTextBlock &texts, InstrumentValues &values, int count)
{
    static constexpr std::string_view names[] = {"str1", "str2", "str3", "str4", "str5"};
    // The 5 matches the names above; a count of 4, as the rating passes, leaves lines[4]
    // untouched.
    for (int i = 0; i < count && i < 5; ++i)
        values.lines[i] = texts.add(element.value(names[i]));
}

} // namespace merko
