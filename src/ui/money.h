#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <optional>

namespace merko {

// An amount of money in whole cents (kopecks), exact. The float tags that carry amounts hold
// most of them only nearly (1 000.10 is 1 000.0999755859375, 20 000 000.37 is 20 000 000), so
// every check of an amount against a balance or a holding compares these instead.
class Cents
{
public:
    constexpr Cents() = default;
    constexpr explicit Cents(qint64 count) : m_count(count) { }
    constexpr qint64 count() const { return m_count; }
    constexpr auto operator<=>(const Cents &) const = default;

    // A decimal text as amounts read after the separator swap: an optional sign, digits with at
    // most one `separator`, an optional exponent ("1,5E3"). Digits below a cent are cut, never
    // rounded, so that neither a balance nor an amount grows. None when the text is no such
    // number or the amount is 10^16 or more, beyond any balance.
    static std::optional<Cents> parse(QStringView text, QChar separator);

    // The amount as the window writes one: no group separators, the cents after `separator`
    // only when there are some and without a trailing zero ("1500", "1000.1", "20000000.37").
    QString toText(const QString &separator) const;

private:
    qint64 m_count = 0;
};

} // namespace merko
