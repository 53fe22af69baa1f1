// A JSON file of the seeded data, read and checked once as the service starts, so that a broken
// data folder is reported before the service answers anything.
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QString>

#include <optional>
#include <string>

namespace testservice {

class SeededJson {
public:
    /// The file's bytes when it holds valid JSON; otherwise none, and `error` says why.
    static std::optional<QByteArray> read(const QString& path, std::string& error);
    /// The array under `key` of the file's top object; otherwise none, and `error` says why.
    static std::optional<QJsonArray> readArray(const QString& path, const QString& key,
                                               std::string& error);
};

} // namespace testservice
