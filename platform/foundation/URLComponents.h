// A URL taken apart into its components, chiefly to read and replace its query items.
//
// The query is kept as written (percent-encoded); query items are read from it in their order
// and, when set, written back in the given order. Setting items encodes every character that a
// query cannot hold, and also '&' and '=' in names and '&' in values, so that each item reads
// back as it was set; '+' is left as it is.
#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace foundation {

/// One "name=value" pair of a query; `value` is absent for a bare "name".
struct URLQueryItem {
    QString name;
    std::optional<QString> value;

    bool operator==(const URLQueryItem&) const = default;
};

class URLComponents {
public:
    /// Components of a valid URL reference (see URLHelpers::url), or nothing.
    static std::optional<URLComponents> fromString(const QString& text);
    /// Components of `url` as it stands (a relative URL stays relative), or nothing when invalid.
    static std::optional<URLComponents> fromURL(const QUrl& url);

    QString scheme() const { return url_.scheme(); }
    QString host() const { return url_.host(); }
    /// The port, when the URL names one.
    std::optional<int> port() const;
    /// The path with its escapes decoded.
    QString path() const { return url_.path(); }
    void setPath(const QString& decodedPath) { url_.setPath(decodedPath); }
    std::optional<QString> fragment() const;

    /// The query as written, without the '?'; absent when the URL has no '?'.
    std::optional<QString> percentEncodedQuery() const { return query_; }
    /// Replaces the query; the text must be validly percent-encoded.
    void setPercentEncodedQuery(const std::optional<QString>& query) { query_ = query; }
    /// The query with its escapes decoded (as written where an escape is invalid).
    std::optional<QString> query() const;

    /// The query's items in order; absent when there is no query, empty for an empty query.
    std::optional<QList<URLQueryItem>> queryItems() const;
    /// Replaces the query with `items` (absent removes the query, an empty list leaves a bare '?').
    void setQueryItems(const std::optional<QList<URLQueryItem>>& items);

    /// The URL of the components, or nothing when they do not make one (for example a relative
    /// path after a host).
    std::optional<QUrl> url() const;
    /// The URL's text; empty when the components make no URL.
    QString string() const;

private:
    QUrl url_; // everything but the query
    std::optional<QString> query_;
};

} // namespace foundation
