// The one reading of a JSON number as a whole number, for every integer of a service's answer.
//
// A number is an integer only when it has no fraction and a signed 64-bit integer can hold it:
// anything else ("1e19", "2.5", text, null) is refused, never converted, since converting a
// double that the integer cannot hold is undefined.
#pragma once

#include <QJsonValue>

#include <optional>

namespace coding {

class JSONInteger {
public:
    JSONInteger() = delete;

    /// The integer `value` holds; none when it holds no whole number that fits 64 bits.
    static std::optional<qint64> read(const QJsonValue& value);
    /// The same, for a 32-bit integer.
    static std::optional<int> readInt(const QJsonValue& value);
};

} // namespace coding
