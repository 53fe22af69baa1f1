// Writing optional members of a JSON object the way the service's formats are read back:
// an absent value leaves its key out, never writes null.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

namespace ferrolin::JSONObjectWriting {

inline void insertIfPresent(QJsonObject& object, const QString& key,
                            const std::optional<QString>& value) {
    if (value)
        object.insert(key, *value);
}

inline void insertIfPresent(QJsonObject& object, const QString& key,
                            const std::optional<QUrl>& value) {
    if (value)
        object.insert(key, value->toString(QUrl::FullyEncoded));
}

/// The array of each element's own JSON object.
template <typename T> QJsonArray arrayOf(const std::vector<T>& elements) {
    QJsonArray array;
    for (const T& element : elements)
        array.append(element.toJSON());
    return array;
}

} // namespace ferrolin::JSONObjectWriting
