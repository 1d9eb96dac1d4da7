#pragma once

#include "rows/instrument_row.h"
#include "sync/reply_processor.h"

#include <initializer_list>
#include <string_view>

namespace merko {

// One integer of an instrument element: an attribute, or the element's text when `name` is null.
struct IntegerField
{
    constexpr IntegerField(const char *attribute, int *to)
        : name(attribute ? std::string_view(attribute) : std::string_view()), value(to), fromText(!attribute)
    { }
    std::string_view name;
    int *value;
    bool fromText;
};

// Reads the integers in the order given; the first that is not a plain decimal integer (an
// empty or missing one included) ends the reading and names itself in the failure.
SectionResult readIntegers(const ElementAttributes &element, std::initializer_list<IntegerField> fields);
SectionResult readIntegers(XmlNode node, std::initializer_list<IntegerField> fields);

// "str1" .. "str<count>" as shown, written into `texts`.
void readLines(const ElementAttributes &element, RowTextBlock &texts, InstrumentValues &values, int count);

} // namespace merko
