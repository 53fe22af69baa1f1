// An integer id that the service sends as a JSON string of decimal digits ("42"), never as a
// JSON number. Reading is strict: a JSON number is a type mismatch, and text other than an
// optional sign followed by digits (no blanks) within 64 bits is invalid.
#pragma once

#include "platform/coding/Decoder.h"

#include <QJsonValue>

namespace ferrolin {

struct StringlyTypedId {
    qint64 intValue = 0;

    static StringlyTypedId decode(const coding::Decoder& decoder);
    /// The id as a JSON string of its decimal digits.
    QJsonValue encode() const { return QJsonValue(QString::number(intValue)); }
    /// The id of `text`, or nothing when it is not a strict base-10 integer.
    static std::optional<qint64> parse(const QString& text);

    bool operator==(const StringlyTypedId&) const = default;
};

} // namespace ferrolin
