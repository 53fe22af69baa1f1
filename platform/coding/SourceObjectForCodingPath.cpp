/*
 * Follows a coding path down from the root of a document, in one of two ways depending on whether
 * a key carries an index, and gives nothing once a step finds no value.
 */
#include "platform/coding/SourceObjectForCodingPath.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>

namespace coding {

namespace {

std::optional<QJsonValue> memberOf(const QJsonValue& current, const QString& key) {
    if (!current.isObject())
        return std::nullopt;
    const QJsonObject object = current.toObject();
    const auto found = object.constFind(key);
    if (found == object.constEnd())
        return std::nullopt;
    return found.value();
}

} // namespace

std::optional<QJsonValue> sourceObjectForCodingPath(const QJsonValue& source,
                                                    const CodingPath& codingPath) {
    const bool hasIndex =
        std::any_of(codingPath.begin(), codingPath.end(),
                    [](const CodingKey& key) { return key.intValue.has_value(); });
    if (!hasIndex) {
        QStringList keys;
        for (const CodingKey& key : codingPath)
            keys << key.stringValue;
        std::optional<QJsonValue> current = source;
        // Splitting the joined text makes each dot a step: the single key "a.b" is looked up as
        // "b" inside "a".
        for (const QString& step : keys.join(u'.').split(u'.')) {
            current = memberOf(*current, step);
            if (!current)
                return std::nullopt;
        }
        return current;
    }

    QJsonValue current = source;
    for (const CodingKey& key : codingPath) {
        // An index met on a value that is no array falls through to the member lookup, which then
        // searches for its text, such as "Index 2".
        if (key.intValue && current.isArray()) {
            const QJsonArray array = current.toArray();
            if (*key.intValue < 0 || *key.intValue >= array.size())
                return std::nullopt;
            current = array.at(*key.intValue);
            continue;
        }
        const std::optional<QJsonValue> next = memberOf(current, key.stringValue);
        if (!next)
            return std::nullopt;
        current = *next;
    }
    return current;
}

} // namespace coding
