/*
 * Reads a seeded JSON file and turns the first problem into a message that names the file.
 * `readArray` gets the file through `read`, which covers opening and syntax, and then looks for
 * its list. `error` is written on failure only.
 */
#include "tools/test-service/SeededJson.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace testservice {

std::optional<QByteArray> SeededJson::read(const QString& path, std::string& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot read " + path.toStdString() + ": " + file.errorString().toStdString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    QJsonParseError parseError;
    // Parsed only to check the syntax; the caller gets the bytes as they stand in the file.
    QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = path.toStdString() + " is not valid JSON (at offset " +
                std::to_string(parseError.offset) + ": " + parseError.errorString().toStdString() +
                ")";
        return std::nullopt;
    }
    return bytes;
}

std::optional<QJsonArray> SeededJson::readArray(const QString& path, const QString& key,
                                                std::string& error) {
    const std::optional<QByteArray> bytes = read(path, error);
    if (!bytes)
        return std::nullopt;
    // A top value that is no object counts as an empty one, so it ends in the same message as a
    // missing key.
    const QJsonValue entries = QJsonDocument::fromJson(*bytes).object().value(key);
    if (!entries.isArray()) {
        error = path.toStdString() + " has no \"" + key.toStdString() + "\" array";
        return std::nullopt;
    }
    return entries.toArray();
}

} // namespace testservice
