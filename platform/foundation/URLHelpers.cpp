/*
 * Turns text into a QUrl after checks of its own that come before Qt's strict parser, and resolves
 * references against a base. resolve() passes its reference through url() first, so both refuse
 * the same text.
 */
#include "platform/foundation/URLHelpers.h"

#include "platform/foundation/PercentEncoding.h"

#include <algorithm>

namespace foundation {

namespace {

// The characters that may stand in a URL: the unreserved and reserved ones, and the '%' of an
// escape.
bool isURLCharacter(QChar c) {
    static const QString punctuation = QStringLiteral("-._~:/?#[]@!$&'()*+,;=%");
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           punctuation.contains(c);
}

} // namespace

std::optional<QUrl> URLHelpers::url(const QString& text) {
    if (text.isEmpty() || text.count(u'#') > 1 || !PercentEncoding::hasOnlyWholeEscapes(text) ||
        !std::all_of(text.cbegin(), text.cend(), isURLCharacter))
        return std::nullopt;
    QUrl parsed(text, QUrl::StrictMode);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}

std::optional<QUrl> URLHelpers::resolve(const QString& reference, const QUrl& base) {
    const std::optional<QUrl> relative = url(reference);
    if (!relative)
        return std::nullopt;
    if (!relative->isRelative())
        return relative;
    if (!base.isValid() || base.isRelative())
        return std::nullopt;
    QUrl directory = base;
    const QString path = base.path(QUrl::FullyEncoded);
    if (!path.endsWith(u'/'))
        directory.setPath(path + u'/', QUrl::TolerantMode);
    return directory.resolved(*relative);
}

} // namespace foundation
