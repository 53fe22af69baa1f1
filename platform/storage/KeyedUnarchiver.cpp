/*
 * Parses the bytes into a CBOR tree, checks the envelope around the root, and then converts the
 * tree recursively into archive values. KeyedArchiveReader does this work for one call of
 * `unarchive` and remembers the fault that stopped it. Each object's values are decoded first and
 * then handed, wrapped in a KeyedUnarchiver, to the factory that the registry resolved for its
 * class name. A fault at any depth ends the whole read, so no partly decoded tree comes out.
 */
#include "platform/storage/KeyedUnarchiver.h"

#include "platform/storage/KeyedArchiveFormat.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamReader>
#include <QCborValue>

namespace storage {

// Turns the CBOR tree of one archive into archive values, stopping at the first fault.
class KeyedArchiveReader {
public:
    // The registry is held by reference and must outlive the reader. The error is not reset
    // between reads, so a reader serves one archive.
    explicit KeyedArchiveReader(const ArchiveClassRegistry& registry) : registry_(registry) {}

    std::optional<ArchiveValue> read(const QByteArray& bytes);
    const ArchiveError& error() const { return error_; }

private:
    // Here and in the helpers below, nothing as a result means that `fail` has already recorded
    // the reason. `depth` is 0 for the root and grows by one for each collection or object
    // entered.
    std::optional<ArchiveValue> value(const QCborValue& cbor, int depth);
    std::optional<ArchiveValue::Items> items(const QCborValue& cbor, int depth);
    std::optional<ArchiveValue::Entries> entries(const QCborValue& cbor, int depth);
    std::optional<ArchiveValue> object(const QCborValue& cbor, int depth);
    std::nullopt_t fail(ArchiveError::Code code, const QString& message);

    const ArchiveClassRegistry& registry_;
    ArchiveError error_;
};

// Keeps the first fault and ignores later ones, so the error names the innermost cause. Returning
// `nullopt_t` lets callers with different optional types write `return fail(...)`.
std::nullopt_t KeyedArchiveReader::fail(ArchiveError::Code code, const QString& message) {
    if (error_.code == ArchiveError::Code::None)
        error_ = {code, message};
    return std::nullopt;
}

std::optional<ArchiveValue> KeyedArchiveReader::read(const QByteArray& bytes) {
    using Code = ArchiveError::Code;
    QCborStreamReader reader(bytes);
    const QCborValue envelope = QCborValue::fromCbor(reader);
    if (reader.lastError() != QCborError::NoError)
        return fail(Code::NotAnArchive,
                    QStringLiteral("not readable: %1").arg(reader.lastError().toString()));
    // The parser stops after one complete CBOR item, so anything appended to a valid archive shows
    // up only as an offset short of the size.
    if (reader.currentOffset() != bytes.size())
        return fail(Code::NotAnArchive, QStringLiteral("bytes after the end of the archive"));
    const QCborMap map = envelope.toMap();
    // `toMap` gives an empty map for a value that is not a map, hence the separate check. The
    // archiver name is tested before the version, so that a foreign CBOR map is reported as no
    // archive rather than as a damaged one.
    if (!envelope.isMap() || map.value(QStringLiteral("archiver")).toString() !=
                                 QLatin1String(KeyedArchiveFormat::archiverName))
        return fail(Code::NotAnArchive, QStringLiteral("not a keyed archive"));
    // A missing key yields an undefined value, which is not an integer. With the current format
    // version 1, a missing version or 0 is damaged, 1 is read, and 2 is reported as unsupported.
    const QCborValue version = map.value(QStringLiteral("version"));
    if (!version.isInteger() || version.toInteger() < 1)
        return fail(Code::Damaged, QStringLiteral("no valid format version"));
    if (version.toInteger() > KeyedArchiveFormat::version)
        return fail(
            Code::UnsupportedVersion,
            QStringLiteral("format version %1 is newer than this reader").arg(version.toInteger()));
    // Tested by presence, because a root that is null is valid and must not be mistaken for a
    // missing one.
    if (!map.contains(QStringLiteral("root")))
        return fail(Code::Damaged, QStringLiteral("no root value"));
    return value(map.value(QStringLiteral("root")), 0);
}

std::optional<ArchiveValue> KeyedArchiveReader::value(const QCborValue& cbor, int depth) {
    using Code = ArchiveError::Code;
    const bool nests = cbor.isArray() || cbor.isMap() || cbor.isTag();
    // Checked before descending, which bounds the recursion and so the stack that a deeply nested
    // archive can use up. The limit is the one the archiver applies: depth 99 may still open a
    // collection, depth 100 may not.
    if (nests && depth >= KeyedArchiveFormat::maxDepth)
        return fail(
            Code::TooDeep,
            QStringLiteral("nested deeper than %1 levels").arg(KeyedArchiveFormat::maxDepth));
    switch (cbor.type()) {
    case QCborValue::Null:
        return ArchiveValue();
    case QCborValue::False:
    case QCborValue::True:
        return ArchiveValue(cbor.toBool());
    case QCborValue::Integer:
        return ArchiveValue(qint64(cbor.toInteger()));
    case QCborValue::Double:
        return ArchiveValue(cbor.toDouble());
    case QCborValue::String:
        return ArchiveValue(cbor.toString());
    case QCborValue::ByteArray:
        return ArchiveValue(cbor.toByteArray());
    case QCborValue::DateTime: {
        const QDateTime date = cbor.toDateTime();
        if (!date.isValid())
            return fail(Code::Damaged, QStringLiteral("an invalid date"));
        return ArchiveValue(date);
    }
    case QCborValue::Array: {
        std::optional<ArchiveValue::Items> decoded = items(cbor, depth + 1);
        return decoded ? std::optional(ArchiveValue::array(std::move(*decoded))) : std::nullopt;
    }
    case QCborValue::Map: {
        std::optional<ArchiveValue::Entries> decoded = entries(cbor, depth + 1);
        return decoded ? std::optional(ArchiveValue::dictionary(std::move(*decoded)))
                       : std::nullopt;
    }
    case QCborValue::Tag:
        // A set tag around anything but an array does not match here and falls through to the
        // unknown-tag error below.
        if (cbor.tag() == KeyedArchiveFormat::setTag && cbor.taggedValue().isArray()) {
            std::optional<ArchiveValue::Items> decoded = items(cbor.taggedValue(), depth + 1);
            return decoded ? std::optional(ArchiveValue::distinctSet(std::move(*decoded)))
                           : std::nullopt;
        }
        // The shape of the tagged content is left for `object` to check. The level is counted
        // here, so `object` passes its depth on as it is.
        if (cbor.tag() == KeyedArchiveFormat::objectTag)
            return object(cbor.taggedValue(), depth + 1);
        return fail(Code::Damaged, QStringLiteral("an unknown tag %1").arg(quint64(cbor.tag())));
    // Undefined values and simple types end here, as do tagged kinds that QCborValue turns into
    // types of their own, such as URLs and UUIDs.
    default:
        return fail(Code::Damaged, QStringLiteral("a value of an unknown kind"));
    }
}

std::optional<ArchiveValue::Items> KeyedArchiveReader::items(const QCborValue& cbor, int depth) {
    ArchiveValue::Items decoded;
    for (const QCborValue& item : cbor.toArray()) {
        std::optional<ArchiveValue> element = value(item, depth);
        if (!element)
            return std::nullopt;
        decoded.push_back(std::move(*element));
    }
    return decoded;
}

std::optional<ArchiveValue::Entries> KeyedArchiveReader::entries(const QCborValue& cbor,
                                                                 int depth) {
    ArchiveValue::Entries decoded;
    const QCborMap map = cbor.toMap();
    for (auto entry = map.constBegin(); entry != map.constEnd(); ++entry) {
        // Must come before the key is converted: `toString` gives an empty string for a key of
        // another type, which would hide the fault.
        if (!entry.key().isString())
            return fail(ArchiveError::Code::Damaged, QStringLiteral("a key that is not text"));
        std::optional<ArchiveValue> element = value(entry.value(), depth);
        if (!element)
            return std::nullopt;
        // `emplace` leaves an existing entry alone and says so in `second`, which is how a
        // repeated key is noticed instead of one value silently winning.
        if (!decoded.emplace(entry.key().toString(), std::move(*element)).second)
            return fail(ArchiveError::Code::Damaged,
                        QStringLiteral("the key \"%1\" appears twice").arg(entry.key().toString()));
    }
    return decoded;
}

std::optional<ArchiveValue> KeyedArchiveReader::object(const QCborValue& cbor, int depth) {
    using Code = ArchiveError::Code;
    const QCborArray parts = cbor.toArray();
    // The class name must be text and the values a map, in that order, with nothing after them.
    // The size is compared before the parts are looked at.
    if (!cbor.isArray() || parts.size() != 2 || !parts.at(0).isString() || !parts.at(1).isMap())
        return fail(Code::Damaged, QStringLiteral("an object of the wrong shape"));
    const QString archivedName = parts.at(0).toString();
    // Resolved before the values are decoded, so an unknown outer class is reported rather than a
    // fault inside its values.
    const ArchiveClassRegistry::Resolution resolution = registry_.resolve(archivedName);
    if (resolution.kind == ArchiveClassRegistry::Resolution::Kind::Unknown)
        return fail(Code::UnknownClass, QStringLiteral("no class for \"%1\"").arg(archivedName));
    // Decoded even when the class resolves to nothing, so a fault inside the values of such an
    // object still fails the archive. When they are sound, the object becomes a null value.
    std::optional<ArchiveValue::Entries> values = entries(parts.at(1), depth);
    if (!values)
        return std::nullopt;
    if (resolution.kind == ArchiveClassRegistry::Resolution::Kind::Nothing)
        return ArchiveValue();
    // The KeyedUnarchiver is a temporary that ends with this statement, so a factory must not keep
    // a reference to it or to its values. Its constructor is private and open to this class as a
    // friend, which is why this class sits in namespace `storage` and not in an unnamed one.
    std::shared_ptr<const Coding> made =
        resolution.factory(KeyedUnarchiver(archivedName, std::move(*values)));
    if (!made)
        return fail(Code::ObjectRejected,
                    QStringLiteral("the class %1 refused the values archived as \"%2\"")
                        .arg(resolution.className, archivedName));
    return ArchiveValue(std::move(made));
}

std::optional<ArchiveValue> KeyedUnarchiver::unarchive(const QByteArray& bytes, ArchiveError* error,
                                                       const ArchiveClassRegistry& registry) {
    KeyedArchiveReader reader(registry);
    std::optional<ArchiveValue> root = reader.read(bytes);
    // On success the caller's error is overwritten with an empty one, so an error object used for
    // an earlier call keeps no old fault.
    if (error)
        *error = root ? ArchiveError() : reader.error();
    return root;
}

// A missing key and a stored null look the same here; `containsValue` tells them apart. The typed
// `decode...` methods all go through this lookup.
ArchiveValue KeyedUnarchiver::decodeValue(const QString& key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? ArchiveValue() : found->second;
}

} // namespace storage
