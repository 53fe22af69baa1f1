#include "platform/coding/JSONInteger.h"

#include <cmath>
#include <limits>

namespace coding {

std::optional<qint64> JSONInteger::read(const QJsonValue& value) {
    if (!value.isDouble())
        return std::nullopt;
    // Qt keeps the integers of the text exactly; any other number is a double.
    constexpr qint64 sentinel = std::numeric_limits<qint64>::min();
    if (const qint64 exact = value.toInteger(sentinel); exact != sentinel)
        return exact;
    const double number = value.toDouble();
    // 2^63 is the first double past the range; the check comes before the cast.
    constexpr double limit = 9223372036854775808.0;
    if (number != std::trunc(number) || !(number >= -limit && number < limit))
        return std::nullopt;
    return static_cast<qint64>(number);
}

std::optional<int> JSONInteger::readInt(const QJsonValue& value) {
    const std::optional<qint64> number = read(value);
    if (!number || *number < std::numeric_limits<int>::min() ||
        *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*number);
}

} // namespace coding
