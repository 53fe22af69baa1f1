/*
 * Builds, reads and compares the tagged values that make up an archive tree. The kind is set
 * together with the one member that holds its payload, and the readers check it before they use
 * that member, so a mismatch gives a default instead of stale data. Equality recurses through
 * collections, and for objects it goes through KeyedArchiver to compare what they encode.
 */
#include "platform/storage/ArchiveValue.h"

#include "platform/storage/KeyedArchiver.h"

#include <algorithm>

namespace storage {

ArchiveValue::ArchiveValue(const QDateTime& value) {
    if (!value.isValid())
        return;
    kind_ = Kind::Date;
    // Kept in UTC, so the original offset is lost: 12:00 at +02:00 is stored as 10:00 UTC.
    date_ = value.toUTC();
}

ArchiveValue::ArchiveValue(std::shared_ptr<const Coding> object) {
    // Kind::Object therefore implies a non-null pointer, which operator== relies on when it
    // dereferences object_.
    if (!object)
        return;
    kind_ = Kind::Object;
    object_ = std::move(object);
}

ArchiveValue ArchiveValue::array(Items items) {
    ArchiveValue value;
    value.kind_ = Kind::Array;
    value.items_ = std::move(items);
    return value;
}

ArchiveValue ArchiveValue::set(const Items& items) {
    ArchiveValue value;
    value.kind_ = Kind::Set;
    for (const ArchiveValue& item : items) {
        // Keeps the first of equal elements: 1, 2, 1 becomes 1, 2. Integer 1 and double 1.0 both
        // stay, since their kinds differ. The linear search makes this quadratic in the number of
        // items.
        if (std::find(value.items_.cbegin(), value.items_.cend(), item) == value.items_.cend())
            value.items_.push_back(item);
    }
    return value;
}

ArchiveValue ArchiveValue::distinctSet(Items items) {
    ArchiveValue value;
    value.kind_ = Kind::Set;
    // Nothing is checked here: the caller must pass distinct elements, because set equality
    // depends on it.
    value.items_ = std::move(items);
    return value;
}

ArchiveValue ArchiveValue::dictionary(Entries entries) {
    ArchiveValue value;
    value.kind_ = Kind::Dictionary;
    value.entries_ = std::move(entries);
    return value;
}

// Doubles are cut towards zero, so 2.9 gives 2 and -2.9 gives -2. NaN fails both range comparisons
// and gives 0, as does 1e19.
qint64 ArchiveValue::toInteger() const {
    if (kind_ == Kind::Integer)
        return integer_;
    // Doubles outside the integer range would make the conversion undefined.
    if (kind_ == Kind::Double && double_ > -9.2e18 && double_ < 9.2e18)
        return qint64(double_);
    return 0;
}

double ArchiveValue::toDouble() const {
    if (kind_ == Kind::Double)
        return double_;
    return kind_ == Kind::Integer ? double(integer_) : 0.0;
}

const ArchiveValue::Items& ArchiveValue::items() const {
    // A static empty list lets the method return a reference that stays valid when the kind does
    // not match.
    static const Items none;
    return kind_ == Kind::Array || kind_ == Kind::Set ? items_ : none;
}

const ArchiveValue::Entries& ArchiveValue::entries() const {
    static const Entries none;
    return kind_ == Kind::Dictionary ? entries_ : none;
}

bool ArchiveValue::operator==(const ArchiveValue& other) const {
    // Kinds must match exactly: integer 1 is not equal to double 1.0, although each reads as the
    // other.
    if (kind_ != other.kind_)
        return false;
    switch (kind_) {
    case Kind::Null:
        return true;
    case Kind::Bool:
        return bool_ == other.bool_;
    case Kind::Integer:
        return integer_ == other.integer_;
    case Kind::Double:
        return double_ == other.double_;
    case Kind::String:
        return string_ == other.string_;
    case Kind::Data:
        return data_ == other.data_;
    case Kind::Date:
        return date_ == other.date_;
    case Kind::Array:
        return items_ == other.items_;
    case Kind::Set:
        // Equal sizes and a one-way search are enough only because elements are distinct. With
        // repeats, {1, 1} would pass against {1, 2}.
        return items_.size() == other.items_.size() &&
               std::all_of(items_.cbegin(), items_.cend(), [&](const ArchiveValue& item) {
                   return std::find(other.items_.cbegin(), other.items_.cend(), item) !=
                          other.items_.cend();
               });
    case Kind::Dictionary:
        return entries_ == other.entries_;
    case Kind::Object:
        // The same pointer is equal at once; otherwise both objects are encoded, which is costly
        // for deep trees, so the class names are compared first.
        return object_ == other.object_ ||
               (object_->archiveClassName() == other.object_->archiveClassName() &&
                KeyedArchiver::encodedValues(*object_) ==
                    KeyedArchiver::encodedValues(*other.object_));
    }
    return false;
}

} // namespace storage
