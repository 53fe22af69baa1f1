// The fixed texts of an enumeration that the service sends as one JSON string, and the strict
// reading of such a string: a case is made only from its exact text (letter case counts, no
// trimming), and any other text fails the value that holds it.
#pragma once

#include "platform/coding/Decoder.h"

#include <QString>

#include <array>
#include <optional>
#include <utility>

namespace ferrolin {

template <typename Enum, size_t Count> struct RawValueTable {
    /// The name of the enumeration, as decoding errors give it.
    const char* typeName;
    std::array<std::pair<Enum, const char16_t*>, Count> entries;

    QString rawValue(Enum value) const {
        for (const auto& [candidate, raw] : entries) {
            if (candidate == value)
                return QString::fromUtf16(raw);
        }
        return QString();
    }

    std::optional<Enum> fromRawValue(const QString& raw) const {
        for (const auto& [value, text] : entries) {
            if (raw == QString::fromUtf16(text))
                return value;
        }
        return std::nullopt;
    }

    /// The case of the decoder's string; `dataCorrupted` naming the type and the text otherwise.
    Enum decode(const coding::Decoder& decoder) const {
        const QString text = decoder.decodeString();
        if (const std::optional<Enum> value = fromRawValue(text))
            return *value;
        throw coding::DecodingError(
            coding::DecodingError::Kind::dataCorrupted, decoder.codingPath(),
            QStringLiteral("Cannot initialize %1 from invalid String value %2")
                .arg(QLatin1String(typeName), text));
    }
};

} // namespace ferrolin
