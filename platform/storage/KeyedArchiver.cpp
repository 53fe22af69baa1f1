/*
 * Turns a tree of archive values into the bytes of a keyed archive. The tree is converted
 * recursively from the root into CBOR values, and the envelope map is built around the result once
 * the whole tree has been converted. An object met on the way is asked for its values through a
 * KeyedArchiver of its own, and those values go through the same recursion. A subtree that cannot
 * be converted makes each level above it give nothing too, so a partial archive is never returned.
 */
#include "platform/storage/KeyedArchiver.h"

#include "platform/storage/KeyedArchiveFormat.h"
#include "platform/storage/StorageLog.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <optional>

namespace storage {

namespace {

std::optional<QCborValue> toCbor(const ArchiveValue& value, int depth);

std::optional<QCborArray> itemsToCbor(const ArchiveValue::Items& items, int depth) {
    QCborArray array;
    for (const ArchiveValue& item : items) {
        // The caller has already counted the surrounding collection in `depth`, so it is passed on
        // unchanged here.
        std::optional<QCborValue> encoded = toCbor(item, depth);
        if (!encoded)
            return std::nullopt;
        array.append(*encoded);
    }
    return array;
}

std::optional<QCborMap> entriesToCbor(const ArchiveValue::Entries& entries, int depth) {
    QCborMap map;
    for (const auto& [key, item] : entries) {
        std::optional<QCborValue> encoded = toCbor(item, depth);
        if (!encoded)
            return std::nullopt;
        map.insert(key, *encoded);
    }
    return map;
}

// `depth` counts the collections and objects around `value`.
std::optional<QCborValue> toCbor(const ArchiveValue& value, int depth) {
    using Kind = ArchiveValue::Kind;
    const bool nests = value.kind() == Kind::Array || value.kind() == Kind::Set ||
                       value.kind() == Kind::Dictionary || value.kind() == Kind::Object;
    // The root is at depth 0, so collections at depths 0 to 99 pass, which makes 100 levels, and
    // the 101st is refused. Plain values may still sit inside the 100th. The limit also ends the
    // recursion for an object that reaches itself through its own values.
    if (nests && depth >= KeyedArchiveFormat::maxDepth)
        return std::nullopt;
    switch (value.kind()) {
    case Kind::Null:
        return QCborValue(nullptr);
    case Kind::Bool:
        return QCborValue(value.toBool());
    case Kind::Integer:
        return QCborValue(value.toInteger());
    case Kind::Double:
        return QCborValue(value.toDouble());
    case Kind::String:
        return QCborValue(value.toString());
    case Kind::Data:
        return QCborValue(value.toData());
    case Kind::Date:
        return QCborValue(value.toDate());
    case Kind::Array: {
        std::optional<QCborArray> items = itemsToCbor(value.items(), depth + 1);
        return items ? std::optional<QCborValue>(*items) : std::nullopt;
    }
    case Kind::Set: {
        std::optional<QCborArray> items = itemsToCbor(value.items(), depth + 1);
        if (!items)
            return std::nullopt;
        // The tag and the array inside it count as one level, as they do in the reader.
        return QCborValue(KeyedArchiveFormat::setTag, *items);
    }
    case Kind::Dictionary: {
        std::optional<QCborMap> entries = entriesToCbor(value.entries(), depth + 1);
        return entries ? std::optional<QCborValue>(*entries) : std::nullopt;
    }
    case Kind::Object: {
        const Coding& object = *value.object();
        // The object's `encode` runs at this point, when the recursion reaches it. Its values sit
        // one level below the object; the tag, the pair and the map add no levels of their own.
        std::optional<QCborMap> entries =
            entriesToCbor(KeyedArchiver::encodedValues(object), depth + 1);
        if (!entries)
            return std::nullopt;
        return QCborValue(KeyedArchiveFormat::objectTag,
                          QCborArray{object.archiveClassName(), *entries});
    }
    }
    return std::nullopt;
}

} // namespace

// Each object gets a fresh archiver, so equal keys in an outer and a nested object cannot
// overwrite each other. The values are moved out explicitly because a returned member, unlike a
// returned local, is not moved by itself.
ArchiveValue::Entries KeyedArchiver::encodedValues(const Coding& object) {
    KeyedArchiver archiver;
    object.encode(archiver);
    return std::move(archiver.values_);
}

QByteArray KeyedArchiver::archivedData(const ArchiveValue& root) {
    const std::optional<QCborValue> encodedRoot = toCbor(root, 0);
    if (!encodedRoot) {
        qCWarning(storageLog,
                  "A keyed archive's tree nests deeper than %d levels; nothing archived",
                  KeyedArchiveFormat::maxDepth);
        return {};
    }
    QCborMap archive;
    archive.insert(QStringLiteral("archiver"),
                   QString::fromLatin1(KeyedArchiveFormat::archiverName));
    archive.insert(QStringLiteral("version"), KeyedArchiveFormat::version);
    archive.insert(QStringLiteral("root"), *encodedRoot);
    return QCborValue(archive).toCbor();
}

} // namespace storage
