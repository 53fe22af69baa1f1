// Lenient reads of a JSON object's members for models built from dictionaries: each read
// gives the member when it has the requested kind, and nothing (or the caller's default)
// otherwise. A read never fails the model by itself; the model decides which members it needs.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace ferrolin {

class JSONMapping {
public:
    JSONMapping() = delete;

    static std::optional<QString> string(const QJsonObject& object, const QString& key);
    /// The member when it is a JSON flag; `fallback` otherwise.
    static bool boolean(const QJsonObject& object, const QString& key, bool fallback = false);
    /// The member when it is a JSON number without a fraction.
    static std::optional<qint64> integer(const QJsonObject& object, const QString& key);
    /// The member when it is text holding a strict base-10 integer (a JSON number is refused).
    static std::optional<qint64> integerText(const QJsonObject& object, const QString& key);
    /// The URL that the member's text parses to; nothing for absent, empty or invalid text.
    static std::optional<QUrl> url(const QJsonObject& object, const QString& key);
    /// The member when it is an array of texts only.
    static std::optional<QStringList> stringArray(const QJsonObject& object, const QString& key);
    /// The member when it is an object.
    static std::optional<QJsonObject> object(const QJsonObject& object, const QString& key);

    /// The URL of `text`, or nothing when it is empty or does not parse.
    static std::optional<QUrl> urlFromText(const QString& text);
};

} // namespace ferrolin
