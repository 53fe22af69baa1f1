/*
 * Reads a parsed JSON document as a tree of decoders, each holding one value, a link to the path
 * above it and the context shared by the whole decode. The scalar reads check the JSON type before
 * they convert, so a value of another type throws instead of being coerced. Objects and arrays
 * hand out child decoders, which go through childAt and link to their parent's path step. That
 * chain is flattened into a CodingPath only on request, mainly to say where a failure happened.
 */
#include "platform/coding/Decoder.h"

#include "platform/coding/JSONInteger.h"

#include <algorithm>
#include <limits>

namespace coding {

namespace {

const char* typeName(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Null:
        return "null";
    case QJsonValue::Bool:
        return "a flag";
    case QJsonValue::Double:
        return "a number";
    case QJsonValue::String:
        return "a string";
    case QJsonValue::Array:
        return "an array";
    case QJsonValue::Object:
        return "an object";
    case QJsonValue::Undefined:
        break;
    }
    return "nothing";
}

} // namespace

namespace {

// A position stays a bare int until this call, which writes its text: 2 becomes a key with the
// text "Index 2" and the int value 2.
CodingKey codingKeyOf(const std::variant<CodingKey, int>& key) {
    if (const int* position = std::get_if<int>(&key))
        return CodingKey::index(*position);
    return std::get<CodingKey>(key);
}

} // namespace

Decoder::Decoder(QJsonValue value, CodingPath codingPath, std::shared_ptr<const Context> context)
    : Decoder(nullptr, std::nullopt, std::move(value), std::move(context)) {
    // Each step takes the chain so far as its parent, so the last key ends up at the head, where
    // children link on. key_ stays empty, so path() returns this chain as it is and codingPath()
    // adds no further step.
    for (CodingKey& key : codingPath)
        parentPath_ =
            std::make_shared<const PathStep>(PathStep{std::move(parentPath_), std::move(key)});
}

Decoder::Decoder(std::shared_ptr<const PathStep> parentPath, std::optional<StepKey> key,
                 QJsonValue value, std::shared_ptr<const Context> context)
    : value_(std::move(value)), parentPath_(std::move(parentPath)), key_(std::move(key)),
      context_(std::move(context)) {
    // The other methods dereference context_ without a check, so it must never stay null.
    if (!context_)
        context_ = std::make_shared<const Context>();
}

const std::shared_ptr<const Decoder::PathStep>& Decoder::path() const {
    if (!key_)
        return parentPath_;
    // Kept after the first child, so that all children of this value share one step.
    if (!path_)
        path_ = std::make_shared<const PathStep>(PathStep{parentPath_, *key_});
    return path_;
}

CodingPath Decoder::codingPath() const {
    CodingPath path;
    if (key_)
        path.push_back(codingKeyOf(*key_));
    // The links lead from a value up to the root, so the keys are gathered innermost first and
    // then reversed: "id", "Index 2", "feed" becomes feed, Index 2, id.
    for (const PathStep* step = parentPath_.get(); step; step = step->parent.get())
        path.push_back(codingKeyOf(step->key));
    std::reverse(path.begin(), path.end());
    return path;
}

void Decoder::throwTypeMismatch(const char* expected) const {
    throw DecodingError(
        DecodingError::Kind::typeMismatch, codingPath(),
        QStringLiteral("Expected to decode %1 but found %2 instead.")
            .arg(QString::fromLatin1(expected), QString::fromLatin1(typeName(value_))));
}

QString Decoder::decodeString() const {
    if (!value_.isString())
        throwTypeMismatch("String");
    return value_.toString();
}

bool Decoder::decodeBool() const {
    if (!value_.isBool())
        throwTypeMismatch("Bool");
    return value_.toBool();
}

qint64 Decoder::decodeInteger() const {
    if (!value_.isDouble())
        throwTypeMismatch("Int");
    if (const std::optional<qint64> integer = JSONInteger::read(value_))
        return *integer;
    // Both a fraction and a number past 64 bits end here, since JSONInteger::read gives nothing
    // for either: 2.5 is reported with the same words as 1e19.
    throw DecodingError(DecodingError::Kind::dataCorrupted, codingPath(),
                        QStringLiteral("Parsed JSON number <%1> does not fit in Int.")
                            .arg(QString::number(value_.toDouble(), 'g', 17)));
}

int Decoding<int>::decode(const Decoder& d) {
    const qint64 value = d.decodeInteger();
    // Compared while still 64 bits wide, because the cast below would change a larger number:
    // 2147483648 passes decodeInteger but is refused here. Wrong types and fractions have already
    // thrown in decodeInteger.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw DecodingError(
            DecodingError::Kind::dataCorrupted, d.codingPath(),
            QStringLiteral("Parsed JSON number <%1> does not fit in Int32.").arg(value));
    return static_cast<int>(value);
}

double Decoder::decodeDouble() const {
    if (!value_.isDouble())
        throwTypeMismatch("Double");
    return value_.toDouble();
}

QDateTime Decoder::decodeDate() const {
    const QString text = decodeString();
    std::optional<QDateTime> date;
    // Without a formatter the date stays empty, so every date text ends in the dataCorrupted error
    // below.
    if (context_->dateFormatter)
        date = context_->dateFormatter->date(text);
    if (!date)
        throw DecodingError(DecodingError::Kind::dataCorrupted, codingPath(),
                            u"Date string does not match format expected by formatter."_qs);
    return *date;
}

QUrl Decoder::decodeURL() const {
    const QString text = decodeString();
    const QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid())
        throw DecodingError(DecodingError::Kind::dataCorrupted, codingPath(),
                            u"Invalid URL string."_qs);
    // A link is kept in the one form its written text reads back as: a '#' inside the fragment,
    // which no well-formed link has, becomes %23 as it is written, so a link stored and read
    // again is still the same link.
    return QUrl::fromEncoded(url.toEncoded(), QUrl::StrictMode);
}

QJsonObject Decoder::object() const {
    if (!value_.isObject())
        throwTypeMismatch("Dictionary");
    return value_.toObject();
}

// Only a missing key throws here, and the error's path is that of the object, with the key named
// in the message. A member that is present but null still gets a decoder; decodeAs then decides
// whether null is acceptable.
Decoder Decoder::member(const QString& key) const {
    const QJsonObject members = object();
    const auto found = members.constFind(key);
    if (found == members.constEnd()) {
        CodingPath path = codingPath();
        throw DecodingError(DecodingError::Kind::keyNotFound, std::move(path),
                            u"No value associated with key \""_qs + key + u"\"."_qs);
    }
    return child(found.value(), CodingKey::key(key));
}

std::vector<Decoder> Decoder::elements() const {
    if (!value_.isArray())
        throwTypeMismatch("Array");
    const QJsonArray array = value_.toArray();
    std::vector<Decoder> decoders;
    decoders.reserve(static_cast<size_t>(array.size()));
    // Null elements get a decoder too, so the indexes in the paths match the positions in the
    // array.
    for (qsizetype i = 0; i < array.size(); ++i)
        decoders.push_back(childAt(array.at(i), static_cast<int>(i)));
    return decoders;
}

Decoder Decoder::child(const QJsonValue& value, const CodingKey& key) const {
    return childAt(value, key);
}

Decoder Decoder::childAt(const QJsonValue& value, StepKey key) const {
    return Decoder(path(), std::move(key), value, context_);
}

} // namespace coding
