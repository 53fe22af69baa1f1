/*
 * Reads two facts from a URL's text without fetching anything: a query value, returned still
 * percent-encoded, and whether the path has a GIF extension.
 */
#include "Extensions/URLZR.h"

#include <QFileInfo>

namespace ferrolin {

std::optional<QString> URLZR::queryParamValueForKey(const QUrl& url, const QString& key) {
    if (!url.hasQuery())
        return std::nullopt;
    const QStringList pieces = url.query(QUrl::FullyEncoded).split(u'&');
    for (const QString& piece : pieces) {
        if (!piece.contains(key))
            continue;
        const QStringList parts = piece.split(u'=', Qt::SkipEmptyParts);
        if (parts.size() == 2)
            return parts[1];
        return std::nullopt;
    }
    return std::nullopt;
}

bool URLZR::isGif(const QUrl& url) {
    // Only the path is examined, so "/a.GIF?x=1" counts and "/a?f=b.gif" does not.
    return QFileInfo(url.path()).suffix().compare(QStringLiteral("gif"), Qt::CaseInsensitive) == 0;
}

} // namespace ferrolin
