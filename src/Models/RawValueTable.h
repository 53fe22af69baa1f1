// The fixed texts of an enumeration that the service sends as one JSON string, and the strict
// reading of such a string: a case is made only from its exact text (letter case counts, no
// trimming), and any other text fails the value that holds it.
//
// An enumeration takes part by specialising RawValues with its table next to its declaration;
// rawValue(), fromRawValue<Enum>() and decoding then come from here, written once.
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

/// Specialised per enumeration: `static constexpr RawValueTable<Enum, N> table`.
template <typename Enum> struct RawValues {};

template <typename Enum>
concept HasRawValues = requires {
    RawValues<Enum>::table;
};

/// The service's text of `value`.
template <HasRawValues Enum> QString rawValue(Enum value) {
    return RawValues<Enum>::table.rawValue(value);
}

/// The case whose text is exactly `raw`, or nothing.
template <HasRawValues Enum> std::optional<Enum> fromRawValue(const QString& raw) {
    return RawValues<Enum>::table.fromRawValue(raw);
}

} // namespace ferrolin

namespace coding {

template <ferrolin::HasRawValues Enum> struct Decoding<Enum> {
    static Enum decode(const Decoder& decoder) {
        return ferrolin::RawValues<Enum>::table.decode(decoder);
    }
};

} // namespace coding
