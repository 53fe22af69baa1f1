// What a record that is not stored yet holds under its property names (internal to the object
// database): its values, links or lists.
//
// A record has a few properties, and an answer can make tens of thousands of records before
// they are stored. A hash table sets aside room for dozens of entries at its first insert (a few
// kilobytes a record, nearly all of it empty); the entries kept side by side in the order they
// were set take only what they hold, and a look-up among a handful of names costs no more.
#pragma once

#include <QHash>
#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

namespace objectdb {

template <class T> class FieldMap {
public:
    using Entry = std::pair<QString, T>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    bool isEmpty() const { return entries_.empty(); }
    const_iterator constFind(const QString& name) const {
        return std::find_if(entries_.cbegin(), entries_.cend(),
                            [&name](const Entry& entry) { return entry.first == name; });
    }
    const_iterator cend() const { return entries_.cend(); }

    /// The entry under `name`, or a default one when there is none.
    T value(const QString& name) const {
        const const_iterator found = constFind(name);
        return found == cend() ? T() : found->second;
    }
    /// The entry under `name`, added at its default when there is none.
    T& operator[](const QString& name) {
        const const_iterator found = constFind(name);
        if (found != cend())
            return entries_[size_t(found - entries_.cbegin())].second;
        return entries_.emplace_back(name, T()).second;
    }
    /// Sets the entry under `name`, replacing the one there.
    void insert(const QString& name, T value) { (*this)[name] = std::move(value); }

    QHash<QString, T> toHash() const {
        QHash<QString, T> hash;
        hash.reserve(qsizetype(entries_.size()));
        for (const Entry& entry : entries_)
            hash.insert(entry.first, entry.second);
        return hash;
    }

private:
    std::vector<Entry> entries_;
};

} // namespace objectdb
