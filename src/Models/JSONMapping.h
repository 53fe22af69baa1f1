// Lenient reads of a JSON object's members for models built from dictionaries: each read
// gives the member when it has the requested kind, and nothing (or the caller's default)
// otherwise. A read never fails the model by itself; the model decides which members it needs.
#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <vector>

namespace ferrolin {

class JSONMapping {
public:
    JSONMapping() = delete;

    static std::optional<QString> string(const QJsonObject& object, const QString& key);
    /// The member's text as `string` reads it, cut to its first `maximumLength` UTF-16 units
    /// (a surrogate pair stays whole), so a text of any length costs its readers a bounded
    /// amount of work.
    static std::optional<QString> boundedString(const QJsonObject& object, const QString& key,
                                                qsizetype maximumLength);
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
    /// The member when it is an array of objects only.
    static std::optional<std::vector<QJsonObject>> objectArray(const QJsonObject& object,
                                                               const QString& key);
    /// A flag read by its truth value: a JSON flag, or a number (zero is false); false
    /// otherwise.
    static bool truthValue(const QJsonObject& object, const QString& key);
    /// The member's text read in the service's date format; 1970-01-01 00:00:00 UTC when it
    /// is absent or does not parse.
    static QDateTime apiDate(const QJsonObject& object, const QString& key);

    /// The URL of `text`, or nothing when it is empty or does not parse.
    static std::optional<QUrl> urlFromText(const QString& text);

    /// The models of the array under `key`, each read by `Model::fromJSON` and the ones it
    /// refuses left out; nothing when the member is not an array of objects only.
    template <typename Model>
    static std::optional<std::vector<Model>> modelArray(const QJsonObject& body,
                                                        const QString& key) {
        const QJsonValue list = body.value(key);
        if (!list.isArray())
            return std::nullopt;
        const QJsonArray array = list.toArray();
        for (const QJsonValue& element : array) {
            if (!element.isObject())
                return std::nullopt;
        }
        std::vector<Model> result;
        for (const QJsonValue& element : array) {
            if (std::optional<Model> model = Model::fromJSON(element.toObject()))
                result.push_back(std::move(*model));
        }
        return result;
    }
};

} // namespace ferrolin
