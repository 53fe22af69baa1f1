// An ordered list of records held by a record's list property.
//
// A List of an unmanaged record is a plain vector of handles. A List of a managed record is
// the stored list: every call reads or writes the database, writes need an open write
// transaction, and a record appended that is not managed yet is added to the database first
// (failing with PrimaryKeyExists when its key is taken). A list may hold one record more
// than once. Indices outside the list throw IndexOutOfRange.
#pragma once

#include "platform/objectdb/CollectionChange.h"
#include "platform/objectdb/NotificationToken.h"
#include "platform/objectdb/Object.h"

#include <functional>
#include <vector>

namespace objectdb {

class List {
public:
    /// One entry with what tells a reader whether its record changed: the record's stored
    /// identity (never reused for another record of the store) and its version, which grows
    /// with every write of the record.
    struct VersionedEntry {
        Object record;
        qint64 recordId = 0;
        qint64 version = 0;
    };

    List(Object owner, const QString& property);

    int count() const;
    bool isEmpty() const { return count() == 0; }
    Object at(int index) const;
    std::vector<Object> toVector() const;
    /// The entries from position `first` on, at most `count` of them, read with one bounded
    /// query (a screen's first page of a long list).
    std::vector<Object> toVector(int first, int count) const;
    /// The entries with their records' identities and versions, read with one query, so that
    /// a reader can keep what it made of a record until the record changes. Unmanaged
    /// records have identity and version 0.
    std::vector<VersionedEntry> toVersionedVector() const;
    /// Position of the first entry that is the same record, or -1.
    int indexOf(const Object& record) const;
    bool contains(const Object& record) const { return indexOf(record) >= 0; }

    void append(const Object& record);
    void append(const std::vector<Object>& records);
    void insert(int index, const Object& record);
    void remove(int index);
    /// Moves the entry at `from` so that it ends at position `to`.
    void move(int from, int to);
    void replace(int index, const Object& record);
    void removeAll();
    /// Makes the list hold exactly `records`, in order.
    void replaceAll(const std::vector<Object>& records);

    /// True when the owning record was deleted.
    bool isInvalidated() const { return owner_.isInvalidated(); }
    const Object& owner() const { return owner_; }
    QString property() const { return property_; }

    /// Observes a managed list; changes are delivered on this thread's event loop. When the
    /// owner is deleted, one last update reports every entry deleted.
    NotificationToken observe(std::function<void(const CollectionChange&)> callback) const;

private:
    Object owner_;
    QString property_;
};

} // namespace objectdb
