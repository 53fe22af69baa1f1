#include "tools/test-service/SeededJson.h"

#include <QFile>
#include <QJsonDocument>

namespace testservice {

std::optional<QByteArray> SeededJson::read(const QString& path, std::string& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot read " + path.toStdString() + ": " + file.errorString().toStdString();
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    QJsonParseError parseError;
    QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = path.toStdString() + " is not valid JSON (at offset " +
                std::to_string(parseError.offset) + ": " + parseError.errorString().toStdString() +
                ")";
        return std::nullopt;
    }
    return bytes;
}

} // namespace testservice
