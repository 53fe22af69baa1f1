/*
 * Reads integer ids from text: parse does the checking, and decode turns its refusal into a
 * decoding error that quotes the text.
 */
#include "Models/StringlyTypedId.h"

#include <QRegularExpression>

namespace ferrolin {

std::optional<qint64> StringlyTypedId::parse(const QString& text) {
    // Anchored at both ends because toLongLong by itself would accept surrounding blanks.
    static const QRegularExpression digits(u"\\A[+-]?[0-9]+\\z"_qs);
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    // The pattern sets no length limit: "9223372036854775808" matches it but is one above the
    // largest qint64, so it is refused here.
    if (!ok)
        return std::nullopt;
    return value;
}

StringlyTypedId StringlyTypedId::decode(const coding::Decoder& decoder) {
    const QString text = decoder.decodeString();
    const std::optional<qint64> value = parse(text);
    if (!value)
        throw coding::DecodingError(coding::DecodingError::Kind::dataCorrupted,
                                    decoder.codingPath(),
                                    u"StringlyTypedIds require valid Integer number represented as "
                                    "String(stringValue: \""_qs +
                                        text + u"\")"_qs);
    return StringlyTypedId{*value};
}

} // namespace ferrolin
