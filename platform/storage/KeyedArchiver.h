// Writes a tree of archive values, objects included, as a keyed archive.
//
// An object's `encode` receives a KeyedArchiver and stores each of its values under a key;
// the archive then holds, for every object, its class name and those values (the format is
// described in KeyedArchiveFormat.h). A key written twice keeps the last value.
#pragma once

#include "platform/storage/ArchiveValue.h"

#include <QByteArray>

namespace storage {

class KeyedArchiver {
public:
    /// The archive of `root`; empty (which no reader accepts) when the tree nests deeper than
    /// the format allows, which only a programming error can cause.
    static QByteArray archivedData(const ArchiveValue& root);

    /// The values that `object` encodes, by key.
    static ArchiveValue::Entries encodedValues(const Coding& object);

    /// Stores `value` under `key` for the object being encoded.
    void encode(const QString& key, const ArchiveValue& value) { values_[key] = value; }

private:
    KeyedArchiver() = default;

    ArchiveValue::Entries values_;
};

} // namespace storage
