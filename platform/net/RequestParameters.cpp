/*
 * Turns parameters held as an ordered list into text pairs or a JSON object. Text output goes
 * through one recursive walk, which the query string then percent-encodes. JSON output skips that
 * walk and converts each value directly, so nested lists and maps stay nested.
 */
#include "platform/net/RequestParameters.h"

#include <QJsonValue>
#include <QUrl>

namespace net {

namespace {

using Flattened = QList<std::pair<QString, std::optional<QString>>>;

QString textOf(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return value.toString();
}

void flatten(const QString& name, const QVariant& value, Flattened& into) {
    if (value.isNull()) {
        into.append({name, std::nullopt});
    } else if (value.typeId() == QMetaType::QVariantList ||
               value.typeId() == QMetaType::QStringList) {
        // Names build up through the recursion: key "f" holding a map of "ids" to [1, 2] gives
        // "f[ids][]" twice, with 1 and 2. An empty list or map adds no pair.
        for (const QVariant& element : value.toList())
            flatten(name + QStringLiteral("[]"), element, into);
    } else if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        // QVariantMap iterates in key order, so nested entries come out sorted, not as inserted.
        for (auto entry = map.begin(); entry != map.end(); ++entry)
            flatten(name + u'[' + entry.key() + u']', entry.value(), into);
    } else {
        into.append({name, textOf(value)});
    }
}

} // namespace

RequestParameters::RequestParameters(std::initializer_list<Item> items) : items_(items) {}

void RequestParameters::append(const QString& key, const QVariant& value) {
    items_.append({key, value});
}

Flattened RequestParameters::flattened() const {
    Flattened pairs;
    for (const Item& item : items_)
        flatten(item.first, item.second, pairs);
    return pairs;
}

QString RequestParameters::percentEncodedQuery() const {
    QStringList pairs;
    for (const auto& [name, value] : flattened()) {
        QString pair = QString::fromLatin1(QUrl::toPercentEncoding(name));
        // A null gives the bare name and an empty string "name="; brackets are encoded too, as in
        // "ids%5B%5D=1".
        if (value)
            pair += u'=' + QString::fromLatin1(QUrl::toPercentEncoding(*value));
        pairs.append(pair);
    }
    return pairs.join(u'&');
}

QJsonObject RequestParameters::toJsonObject() const {
    QJsonObject object;
    for (const Item& item : items_)
        object.insert(item.first, QJsonValue::fromVariant(item.second));
    return object;
}

} // namespace net
