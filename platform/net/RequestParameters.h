// The parameters of a request, in the order the caller gave them.
//
// The order matters for the query string of GET, HEAD and DELETE requests, which lists the
// parameters as given. A JSON body is an object, where the order carries no meaning; a key
// given twice keeps its last value there.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <optional>
#include <utility>

namespace net {

class RequestParameters {
public:
    using Item = std::pair<QString, QVariant>;

    RequestParameters() = default;
    RequestParameters(std::initializer_list<Item> items);

    /// Adds `key` with `value` after the parameters given so far.
    void append(const QString& key, const QVariant& value);
    const QList<Item>& items() const { return items_; }
    bool isEmpty() const { return items_.isEmpty(); }

    /// The parameters as name-value pairs of text, nested values flattened the usual way
    /// ("key[]" for each element of a list, "key[name]" for each entry of a map, a null value
    /// as the bare key). Used for the query string and for multipart form fields.
    QList<std::pair<QString, std::optional<QString>>> flattened() const;
    /// The query string of `flattened()`, each name and value percent-encoded.
    QString percentEncodedQuery() const;
    /// The parameters as a JSON object.
    QJsonObject toJsonObject() const;

private:
    QList<Item> items_;
};

} // namespace net
