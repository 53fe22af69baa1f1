/*
 * Converts between optional C++ values and the loosely typed values of a keyed archive. Writing
 * turns an absent optional into an empty ArchiveValue; reading checks the stored kind first and
 * answers a mismatch with an absent optional instead of an error. A model therefore cannot tell a
 * value of the wrong kind from one that was never set.
 */
#include "Models/ArchiveReads.h"

#include "Models/JSONMapping.h"

#include <cmath>

namespace ferrolin {

using storage::ArchiveValue;

void ArchiveReads::encode(storage::KeyedArchiver& coder, const QString& key,
                          const std::optional<QString>& text) {
    coder.encode(key, text ? ArchiveValue(*text) : ArchiveValue());
}

void ArchiveReads::encode(storage::KeyedArchiver& coder, const QString& key,
                          const std::optional<QUrl>& url) {
    // The fully encoded form writes non-ASCII characters as escapes: é in a path is stored as
    // %C3%A9.
    coder.encode(key, url ? ArchiveValue(url->toString(QUrl::FullyEncoded)) : ArchiveValue());
}

void ArchiveReads::encode(storage::KeyedArchiver& coder, const QString& key,
                          const std::optional<QStringList>& texts) {
    if (!texts) {
        coder.encode(key, ArchiveValue());
        return;
    }
    // An empty list is written as an array without items, which keeps it distinct from an absent
    // list.
    ArchiveValue::Items items;
    for (const QString& text : *texts)
        items.emplace_back(text);
    coder.encode(key, ArchiveValue::array(std::move(items)));
}

void ArchiveReads::encode(storage::KeyedArchiver& coder, const QString& key,
                          const std::optional<qint64>& number) {
    coder.encode(key, number ? ArchiveValue(*number) : ArchiveValue());
}

std::optional<QString> ArchiveReads::text(const storage::KeyedUnarchiver& coder,
                                          const QString& key) {
    const ArchiveValue value = coder.decodeValue(key);
    if (value.kind() != ArchiveValue::Kind::String)
        return std::nullopt;
    return value.toString();
}

// Goes through text(), so a value that is not a string is absent before any URL parsing; text that
// urlFromText turns down is absent too.
std::optional<QUrl> ArchiveReads::url(const storage::KeyedUnarchiver& coder, const QString& key) {
    const std::optional<QString> value = text(coder, key);
    return value ? JSONMapping::urlFromText(*value) : std::nullopt;
}

std::optional<QStringList> ArchiveReads::texts(const storage::KeyedUnarchiver& coder,
                                               const QString& key) {
    const ArchiveValue value = coder.decodeValue(key);
    if (value.kind() != ArchiveValue::Kind::Array)
        return std::nullopt;
    QStringList result;
    for (const ArchiveValue& item : value.items()) {
        // One element of another kind discards the whole list, so a caller never gets a shortened
        // one.
        if (item.kind() != ArchiveValue::Kind::String)
            return std::nullopt;
        result << item.toString();
    }
    return result;
}

std::optional<qint64> ArchiveReads::integer(const storage::KeyedUnarchiver& coder,
                                            const QString& key) {
    const ArchiveValue value = coder.decodeValue(key);
    if (value.kind() == ArchiveValue::Kind::Integer)
        return value.toInteger();
    // A double counts only when cutting off its fraction changes nothing: 3.0 is taken, while 3.5
    // reads as absent. NaN equals nothing, itself included, so it is absent as well.
    if (value.kind() == ArchiveValue::Kind::Double &&
        value.toDouble() == std::trunc(value.toDouble()))
        return value.toInteger();
    return std::nullopt;
}

} // namespace ferrolin
