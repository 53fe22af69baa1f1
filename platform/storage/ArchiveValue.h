// One value of a keyed archive: null, a primitive, a collection or an archivable object.
//
// Arrays keep their order; sets hold distinct elements in no particular order (equality
// ignores the order); dictionaries have string keys. Objects are shared and immutable once
// archived or decoded. Two objects are equal when they have the same class name and encode
// equal values, so whole decoded trees can be compared with what was archived.
#pragma once

#include "platform/storage/Coding.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

namespace storage {

class ArchiveValue {
public:
    enum class Kind {
        Null,
        Bool,
        Integer,
        Double,
        String,
        Data,
        Date,
        Array,
        Set,
        Dictionary,
        Object
    };
    using Items = std::vector<ArchiveValue>;
    using Entries = std::map<QString, ArchiveValue>;

    ArchiveValue() = default;
    ArchiveValue(bool value) : kind_(Kind::Bool), bool_(value) {}
    ArchiveValue(int value) : kind_(Kind::Integer), integer_(value) {}
    ArchiveValue(qint64 value) : kind_(Kind::Integer), integer_(value) {}
    ArchiveValue(double value) : kind_(Kind::Double), double_(value) {}
    ArchiveValue(const QString& value) : kind_(Kind::String), string_(value) {}
    ArchiveValue(const char* utf8) : kind_(Kind::String), string_(QString::fromUtf8(utf8)) {}
    ArchiveValue(const QByteArray& value) : kind_(Kind::Data), data_(value) {}
    /// A date; an invalid QDateTime makes a null value.
    ArchiveValue(const QDateTime& value);
    /// An object; a null pointer makes a null value.
    template <typename T, typename = std::enable_if_t<std::is_base_of_v<Coding, T>>>
    ArchiveValue(std::shared_ptr<T> object) : ArchiveValue(std::shared_ptr<const Coding>(object)) {}
    ArchiveValue(std::shared_ptr<const Coding> object);

    static ArchiveValue array(Items items);
    /// A set of `items`; repeated elements are kept once.
    static ArchiveValue set(const Items& items);
    static ArchiveValue dictionary(Entries entries);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }

    /// The value when it is of that kind, else false, 0, an empty string and so on. Integers
    /// and doubles read as each other.
    bool toBool() const { return kind_ == Kind::Bool && bool_; }
    qint64 toInteger() const;
    double toDouble() const;
    QString toString() const { return kind_ == Kind::String ? string_ : QString(); }
    QByteArray toData() const { return kind_ == Kind::Data ? data_ : QByteArray(); }
    QDateTime toDate() const { return kind_ == Kind::Date ? date_ : QDateTime(); }
    /// The elements of an array or a set.
    const Items& items() const;
    /// The entries of a dictionary.
    const Entries& entries() const;
    /// The object, or null.
    std::shared_ptr<const Coding> object() const { return object_; }
    /// The object when it is a `T`, else null.
    template <typename T> std::shared_ptr<const T> objectAs() const {
        return std::dynamic_pointer_cast<const T>(object_);
    }

    bool operator==(const ArchiveValue& other) const;

private:
    friend class KeyedArchiveReader;
    // A set of items already known to be distinct; the reader does not search untrusted
    // input for repeats, which would take quadratic time.
    static ArchiveValue distinctSet(Items items);

    Kind kind_ = Kind::Null;
    bool bool_ = false;
    qint64 integer_ = 0;
    double double_ = 0;
    QString string_;
    QByteArray data_;
    QDateTime date_;
    Items items_;
    Entries entries_;
    std::shared_ptr<const Coding> object_;
};

} // namespace storage
