/*
 * Takes a URL apart, lets its query be read or replaced as a list of items, and builds the URL
 * again. The query is held apart from the QUrl in its percent-encoded form, and url() joins the
 * two. Items are split before they are decoded and encoded before they are joined, so separators
 * inside a name or value survive. A missing query and an empty one are kept distinct.
 */
#include "platform/foundation/URLComponents.h"

#include "platform/foundation/PercentEncoding.h"
#include "platform/foundation/URLHelpers.h"

namespace foundation {

namespace {

// The query set without the characters that separate items and their parts.
const QString queryCharacters = QStringLiteral("!$'()*+,-./:;?@_~");

// '&', '=', '#' and '%' are left out and so get escaped: a bare '&' would split an item, '#' would
// start the fragment and '%' would read as an escape.
QString allowedInQuery(const QString& extra) {
    QString allowed =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    return allowed + queryCharacters + extra;
}

QString decodedOrAsWritten(const QString& text) {
    return PercentEncoding::removing(text).value_or(text);
}

// A lone UTF-16 surrogate has no UTF-8 form; it is written as U+FFFD like any unpaired one.
QString encoded(const QString& text, const QString& allowed) {
    return PercentEncoding::adding(QString::fromUtf8(text.toUtf8()), allowed).value_or(QString());
}

} // namespace

std::optional<URLComponents> URLComponents::fromString(const QString& text) {
    const std::optional<QUrl> parsed = URLHelpers::url(text);
    if (!parsed)
        return std::nullopt;
    URLComponents components;
    components.url_ = *parsed;
    // A null string removes the query together with its '?', which leaves query_ as its only
    // holder.
    components.url_.setQuery(QString());
    // The query exactly as written: from the first '?' up to the fragment.
    const qsizetype questionMark = text.indexOf(u'?');
    if (questionMark >= 0) {
        const qsizetype hash = text.indexOf(u'#', questionMark);
        components.query_ = text.mid(questionMark + 1, hash < 0 ? -1 : hash - questionMark - 1);
    }
    return components;
}

std::optional<URLComponents> URLComponents::fromURL(const QUrl& url) {
    if (!url.isValid())
        return std::nullopt;
    URLComponents components;
    components.url_ = url;
    components.url_.setQuery(QString());
    if (url.hasQuery())
        components.query_ = url.query(QUrl::FullyEncoded);
    return components;
}

std::optional<int> URLComponents::port() const {
    const int port = url_.port();
    if (port < 0)
        return std::nullopt;
    return port;
}

std::optional<QString> URLComponents::fragment() const {
    if (!url_.hasFragment())
        return std::nullopt;
    return url_.fragment();
}

std::optional<QString> URLComponents::query() const {
    if (!query_)
        return std::nullopt;
    // Decoded as a whole, so it can no longer be split reliably: a=1%262 comes out as a=1&2, while
    // queryItems() gives one item with the value 1&2.
    return decodedOrAsWritten(*query_);
}

std::optional<QList<URLQueryItem>> URLComponents::queryItems() const {
    if (!query_)
        return std::nullopt;
    QList<URLQueryItem> items;
    if (query_->isEmpty())
        return items;
    // a=1&b&c= gives a with "1", b with no value and c with an empty one. Only the first '='
    // separates, so a=b=c has the value b=c.
    for (const QString& piece : query_->split(u'&')) {
        const qsizetype equals = piece.indexOf(u'=');
        if (equals < 0)
            items.append({decodedOrAsWritten(piece), std::nullopt});
        else
            items.append({decodedOrAsWritten(piece.left(equals)),
                          decodedOrAsWritten(piece.mid(equals + 1))});
    }
    return items;
}

void URLComponents::setQueryItems(const std::optional<QList<URLQueryItem>>& items) {
    if (!items) {
        query_.reset();
        return;
    }
    static const QString nameCharacters = allowedInQuery(QString());
    static const QString valueCharacters = allowedInQuery(QStringLiteral("="));
    QStringList pieces;
    for (const URLQueryItem& item : *items) {
        QString piece = encoded(item.name, nameCharacters);
        if (item.value)
            piece += u'=' + encoded(*item.value, valueCharacters);
        pieces.append(piece);
    }
    // An empty list still leaves a query: the empty one (a bare '?').
    query_ = pieces.isEmpty() ? QStringLiteral("") : pieces.join(u'&');
}

std::optional<QUrl> URLComponents::url() const {
    QUrl result = url_;
    // A null string would remove the query, so an empty one takes its place. Strict mode takes the
    // text as already encoded and corrects nothing; if it is refused, the URL is invalid and
    // nothing is returned.
    if (query_)
        result.setQuery(query_->isNull() ? QStringLiteral("") : *query_, QUrl::StrictMode);
    if (!result.isValid())
        return std::nullopt;
    return result;
}

QString URLComponents::string() const {
    const std::optional<QUrl> built = url();
    return built ? built->toString(QUrl::FullyEncoded) : QString();
}

} // namespace foundation
