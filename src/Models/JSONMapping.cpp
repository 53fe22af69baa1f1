/*
 * Reads one member of a JSON object per call and treats a missing key, a null and a value of
 * another kind alike: QJsonObject::value gives an undefined value for a missing key, and each kind
 * test on it is false. Reads of text, bounded text, integer text, URLs and dates all go through
 * string(), so a JSON number is not turned into text in any of them. The functions are static and
 * share no state, so calls may come in any order.
 */
#include "Models/JSONMapping.h"

#include "Extensions/DateFormatters.h"
#include "Models/StringlyTypedId.h"
#include "platform/coding/JSONInteger.h"

#include <QJsonArray>

namespace ferrolin {

std::optional<QString> JSONMapping::string(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

// With a maximum of 3 and the text "ab" followed by one surrogate pair (4 units), the unit at
// index 2 is the pair's first half, so keep drops to 2 and the result is "ab". The result can thus
// be one unit shorter than the maximum.
std::optional<QString> JSONMapping::boundedString(const QJsonObject& object, const QString& key,
                                                  qsizetype maximumLength) {
    std::optional<QString> text = string(object, key);
    if (!text || text->size() <= maximumLength)
        return text;
    qsizetype keep = maximumLength;
    // The test for keep > 0 comes first because a maximum of 0 would otherwise index the text at
    // -1.
    if (keep > 0 && text->at(keep - 1).isHighSurrogate())
        --keep;
    text->truncate(keep);
    return text;
}

bool JSONMapping::boolean(const QJsonObject& object, const QString& key, bool fallback) {
    const QJsonValue value = object.value(key);
    return value.isBool() ? value.toBool() : fallback;
}

std::optional<qint64> JSONMapping::integer(const QJsonObject& object, const QString& key) {
    return coding::JSONInteger::read(object.value(key));
}

std::optional<qint64> JSONMapping::integerText(const QJsonObject& object, const QString& key) {
    const std::optional<QString> text = string(object, key);
    if (!text)
        return std::nullopt;
    return StringlyTypedId::parse(*text);
}

// Strict mode refuses malformed text instead of repairing it. A relative reference such as "a/b"
// is still a valid QUrl, so a caller that needs a scheme or a host must check for it.
std::optional<QUrl> JSONMapping::urlFromText(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid())
        return std::nullopt;
    return url;
}

std::optional<QUrl> JSONMapping::url(const QJsonObject& object, const QString& key) {
    const std::optional<QString> text = string(object, key);
    return text ? urlFromText(*text) : std::nullopt;
}

std::optional<QStringList> JSONMapping::stringArray(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        return std::nullopt;
    QStringList texts;
    for (const QJsonValue& element : value.toArray()) {
        // One element of another kind refuses the whole array: ["a", 1] gives nothing, not ["a"].
        // An empty array gives an empty list, which stays distinct from nothing.
        if (!element.isString())
            return std::nullopt;
        texts << element.toString();
    }
    return texts;
}

std::optional<QJsonObject> JSONMapping::object(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    if (!value.isObject())
        return std::nullopt;
    return value.toObject();
}

std::optional<std::vector<QJsonObject>> JSONMapping::objectArray(const QJsonObject& object,
                                                                 const QString& key) {
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        return std::nullopt;
    std::vector<QJsonObject> result;
    for (const QJsonValue& element : value.toArray()) {
        // All or nothing, as in stringArray: the objects collected so far are dropped when a later
        // element is not an object.
        if (!element.isObject())
            return std::nullopt;
        result.push_back(element.toObject());
    }
    return result;
}

// Differs from boolean() in that numbers count: 1, -1 and 0.5 are true and 0 is false, while the
// text "true" is false.
bool JSONMapping::truthValue(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    return false;
}

// The fallback is an ordinary date, so a caller cannot tell a failed read from a real stamp of
// that same instant.
QDateTime JSONMapping::apiDate(const QJsonObject& object, const QString& key) {
    const std::optional<QDateTime> date =
        DateFormatters::apiResponse().date(string(object, key).value_or(QString()));
    return date ? *date : QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
}

} // namespace ferrolin
