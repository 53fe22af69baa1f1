// Small readings of a URL that screens share: one query value by key, and whether the URL
// names a GIF image.
#pragma once

#include <QString>
#include <QUrl>
#include <optional>

namespace ferrolin {

class URLZR {
public:
    URLZR() = delete;

    /// The value of the first "&"-separated piece of the query (as written, not decoded) that
    /// contains `key` anywhere, when that piece splits at "=" into exactly two non-empty parts.
    /// Nothing without a query, without such a piece, or when the first such piece is not a
    /// plain name=value pair; later pieces are not looked at.
    static std::optional<QString> queryParamValueForKey(const QUrl& url, const QString& key);

    /// Whether the path's extension is "gif", in any letter case.
    static bool isGif(const QUrl& url);
};

} // namespace ferrolin
