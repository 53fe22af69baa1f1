// Feed element fixtures (tests/fixtures/items) and variations of them: a fixture with one
// member of its attributes replaced or removed, to show which members an element needs. Also
// the feed pages the test service serves.
#pragma once

#include "API/ZRJSONDecoder.h"
#include "BuildPaths.h"
#include "tools/test-service/ServiceUrl.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <stdexcept>

namespace itemfixtures {

inline QJsonObject readObject(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture " + path.toStdString());
    return QJsonDocument::fromJson(file.readAll()).object();
}

inline QJsonObject load(const QString& name) {
    return readObject(QString::fromUtf8(buildpaths::fixturesDir) + u"/items/"_qs + name);
}

/// A feed page the test service serves (tools/test-service/data/api/v2/feeds), as it sends it.
inline QJsonObject seededPage(const QString& name) {
    const std::string page =
        testservice::ServiceUrl::seededFile("api/v2/feeds/" + name.toStdString());
    if (page.empty())
        throw std::runtime_error("missing seeded page " + name.toStdString());
    return QJsonDocument::fromJson(QByteArray::fromStdString(page)).object();
}

/// The JSON value written as `text` ("12", "\"x\"", "null", "{}"...).
inline QJsonValue value(const char* text) {
    return QJsonDocument::fromJson("[" + QByteArray(text) + "]").array().at(0);
}

inline void replace(QJsonObject& object, QStringList path, const char* json) {
    const QString key = path.takeFirst();
    if (!path.isEmpty()) {
        QJsonObject inner = object.value(key).toObject();
        replace(inner, path, json);
        object.insert(key, inner);
    } else if (json == nullptr) {
        object.remove(key);
    } else {
        object.insert(key, value(json));
    }
}

/// `envelope` with the member at `path` ("video.duration" for nested members) of its
/// attributes set to the JSON `json`, or removed when `json` is null. An empty path replaces
/// the envelope's "type" instead.
inline QJsonObject varied(QJsonObject envelope, const QString& path, const char* json) {
    if (path.isEmpty()) {
        envelope.insert(u"type"_qs, value(json));
        return envelope;
    }
    QJsonObject attributes = envelope.value(u"attributes"_qs).toObject();
    replace(attributes, path.split(u'.'), json);
    envelope.insert(u"attributes"_qs, attributes);
    return envelope;
}

} // namespace itemfixtures
