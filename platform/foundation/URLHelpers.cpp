#include "platform/foundation/URLHelpers.h"

namespace foundation {

namespace {

bool isHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// The characters that may stand unescaped in a URL: the unreserved and reserved ones.
bool isURLCharacter(QChar c) {
    static const QString punctuation = QStringLiteral("-._~:/?#[]@!$&'()*+,;=");
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           punctuation.contains(c);
}

} // namespace

std::optional<QUrl> URLHelpers::url(const QString& text) {
    if (text.isEmpty() || text.count(u'#') > 1)
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'%') {
            if (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2]))
                return std::nullopt;
            i += 2;
        } else if (!isURLCharacter(text[i])) {
            return std::nullopt;
        }
    }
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
