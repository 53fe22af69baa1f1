// Reads one value of a parsed JSON document as typed values, the way the platform's JSON
// decoder does, and knows where in the document it stands.
//
// Rules: a required member that is missing is `keyNotFound`; null where a value is required is
// `valueNotFound`; a value of another JSON type is `typeMismatch` (a number is never read as
// text, text never as a number, a number never as a flag); a number with a fraction read as an
// integer, a date that its date formatter does not read and an unparsable URL are
// `dataCorrupted`. An optional member (`decodeIfPresent`) may be missing or null.
//
// A type decodes itself with `static T decode(const Decoder&)`; texts, integers, flags,
// doubles, dates, URLs, lists and optionals are built in.
#pragma once

#include "platform/coding/CodingKey.h"
#include "platform/coding/DecodingError.h"
#include "platform/foundation/DateFormatter.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QUrl>

#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace coding {

class Decoder;

/// How a `T` is decoded; specialised for the built-in kinds, else `T::decode(decoder)`.
template <typename T> struct Decoding {
    static T decode(const Decoder& decoder) { return T::decode(decoder); }
};

class Decoder {
public:
    /// What every decoder of one document shares.
    struct Context {
        /// The whole parsed document, for values that keep their own JSON.
        std::optional<QJsonValue> sourceObject;
        /// The formatter of dates; null reads no dates.
        const foundation::DateFormatter* dateFormatter = nullptr;
    };

    Decoder(QJsonValue value, CodingPath codingPath, std::shared_ptr<const Context> context);

    const QJsonValue& value() const { return value_; }
    /// Built on request: decoding walks many values and needs the path only for an error or a
    /// value that keeps its own JSON.
    CodingPath codingPath() const;
    /// The document that the decode started from, when the decode provided it.
    const std::optional<QJsonValue>& sourceObject() const { return context_->sourceObject; }

    // The value itself.
    bool decodeNil() const { return value_.isNull() || value_.isUndefined(); }
    QString decodeString() const;
    bool decodeBool() const;
    qint64 decodeInteger() const;
    double decodeDouble() const;
    QDateTime decodeDate() const;
    QUrl decodeURL() const;
    template <typename T> T decodeAs() const {
        if constexpr (!IsOptional<T>::value) {
            if (decodeNil())
                throw DecodingError(DecodingError::Kind::valueNotFound, codingPath(),
                                    u"Expected a value but found null instead."_qs);
        }
        return Decoding<T>::decode(*this);
    }

    // Members of an object.
    /// The object; `typeMismatch` when the value is no object.
    QJsonObject object() const;
    bool contains(const QString& key) const { return object().contains(key); }
    /// The decoder of a member; `keyNotFound` when it is missing.
    Decoder member(const QString& key) const;
    template <typename T> T decode(const QString& key) const { return member(key).decodeAs<T>(); }
    /// The member's value, or nothing when the member is missing or null.
    template <typename T> std::optional<T> decodeIfPresent(const QString& key) const {
        const QJsonObject members = object();
        const QJsonValue found = members.value(key);
        if (found.isUndefined() || found.isNull())
            return std::nullopt;
        return child(found, CodingKey::key(key)).decodeAs<T>();
    }

    // Elements of an array.
    /// The decoders of the elements; `typeMismatch` when the value is no array.
    std::vector<Decoder> elements() const;

    /// A decoder of `value` one step below this one.
    Decoder child(const QJsonValue& value, const CodingKey& key) const;

private:
    template <typename T> struct IsOptional : std::false_type {};
    template <typename T> struct IsOptional<std::optional<T>> : std::true_type {};

    /// A member's key, or an element's position: the text of an element's key is written only
    /// when a path is asked for, which is rare (an error, or a value that keeps its own JSON).
    using StepKey = std::variant<CodingKey, int>;

    /// One step of the path, linked to the step above it, so that a child shares its parent's
    /// path instead of copying it.
    struct PathStep {
        std::shared_ptr<const PathStep> parent;
        StepKey key;
    };

    Decoder(std::shared_ptr<const PathStep> parentPath, std::optional<StepKey> key,
            QJsonValue value, std::shared_ptr<const Context> context);

    Decoder childAt(const QJsonValue& value, StepKey key) const;
    /// The path to this value as a step that a child can link to; built on the first child, so
    /// that the many values without children (texts, numbers, flags) allocate no step.
    const std::shared_ptr<const PathStep>& path() const;

    [[noreturn]] void throwTypeMismatch(const char* expected) const;

    QJsonValue value_;
    /// The path to the value above this one; null at the root of a document.
    std::shared_ptr<const PathStep> parentPath_;
    /// This value's own step below `parentPath_`; none at the root.
    std::optional<StepKey> key_;
    /// `parentPath_` and `key_` as one step, once a child needed it.
    mutable std::shared_ptr<const PathStep> path_;
    std::shared_ptr<const Context> context_;
};

template <> struct Decoding<QString> {
    static QString decode(const Decoder& d) { return d.decodeString(); }
};
template <> struct Decoding<bool> {
    static bool decode(const Decoder& d) { return d.decodeBool(); }
};
template <> struct Decoding<qint64> {
    static qint64 decode(const Decoder& d) { return d.decodeInteger(); }
};
template <> struct Decoding<int> { static int decode(const Decoder& d); };
template <> struct Decoding<double> {
    static double decode(const Decoder& d) { return d.decodeDouble(); }
};
template <> struct Decoding<QDateTime> {
    static QDateTime decode(const Decoder& d) { return d.decodeDate(); }
};
template <> struct Decoding<QUrl> {
    static QUrl decode(const Decoder& d) { return d.decodeURL(); }
};
template <> struct Decoding<QJsonValue> {
    static QJsonValue decode(const Decoder& d) { return d.value(); }
};
template <typename T> struct Decoding<std::vector<T>> {
    static std::vector<T> decode(const Decoder& d) {
        std::vector<T> items;
        for (const Decoder& element : d.elements())
            items.push_back(element.decodeAs<T>());
        return items;
    }
};
template <typename T> struct Decoding<std::optional<T>> {
    static std::optional<T> decode(const Decoder& d) {
        if (d.decodeNil())
            return std::nullopt;
        return d.decodeAs<T>();
    }
};

} // namespace coding
