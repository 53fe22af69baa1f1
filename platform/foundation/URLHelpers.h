// Making URLs from text the way the platform's URL parser does, and resolving a path against an
// API base URL.
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace foundation {

class URLHelpers {
public:
    /// The URL that `text` spells, or nothing when it is not a valid URL reference: empty text,
    /// characters a URL cannot hold unescaped (space, non-ASCII, '<', '"', ...), a '%' without
    /// two hexadecimal digits, a second '#', or parts that do not parse (e.g. a bad port).
    /// Relative references ("feed?page=2") are valid.
    static std::optional<QUrl> url(const QString& text);

    /// `reference` resolved against `base` used as a directory: "feed" against
    /// "http://h/api/v2" gives "http://h/api/v2/feed"; a reference that starts with '/' replaces
    /// the whole base path; an absolute URL stays as it is. Nothing when `reference` is no valid
    /// URL, or when it is relative and `base` is not an absolute URL.
    static std::optional<QUrl> resolve(const QString& reference, const QUrl& base);
};

} // namespace foundation
