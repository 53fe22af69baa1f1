/*
 * Finds candidates in text with a loose pattern, then puts each through the same webLink check
 * that a link shared as a URL gets.
 */
#include "ShareExtension/SharedLink.h"

#include <QRegularExpression>

namespace ferrolin::share {

std::optional<QUrl> SharedLink::webLink(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.isRelative() || (scheme != u"http"_qs && scheme != u"https"_qs) ||
        url.host().isEmpty())
        return std::nullopt;
    return url;
}

std::optional<QUrl> SharedLink::firstWebLink(const QString& text) {
    static const QRegularExpression candidate(u"\\bhttps?://[^\\s<>\"'`]+"_qs,
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression closingPunctuation(u"[.,;:!?)\\]}]+$"_qs);
    QRegularExpressionMatchIterator matches = candidate.globalMatch(text);
    while (matches.hasNext()) {
        QString link = matches.next().captured();
        // A candidate ending in "page)." is cut to "page", as the whole closing run goes at once.
        link.remove(closingPunctuation);
        // A candidate that fails strict parsing or the check is passed over for the next one.
        if (const std::optional<QUrl> url = webLink(QUrl(link, QUrl::StrictMode)))
            return url;
    }
    return std::nullopt;
}

} // namespace ferrolin::share
