/*
 * Rewrites web addresses of Instagram and Pinterest posts as links in those apps' own URL schemes.
 * URLForNativeApp tries Instagram first, then Pinterest; each matches the fully encoded address
 * against its pattern and takes the first group as the identifier. A pin number goes into the link
 * unchanged, while a short code is first decoded to a number. An address that fits neither gives
 * nullopt.
 */
#include "Extensions/NativeApp.h"

#include <limits>

namespace ferrolin {

namespace {

const QRegularExpression& pinterestPin() {
    // The closing $ allows nothing after the last slash, so a pin address with a query does not
    // match; the Instagram pattern is open at its end.
    static const QRegularExpression expression(
        QStringLiteral("^https://www\\.pinterest\\.com/pin/(\\d+)/$"));
    return expression;
}

// "www" followed by any one character, as the post addresses have always been matched.
const QRegularExpression& instagramPost() {
    static const QRegularExpression expression(
        QStringLiteral("^https://(?:www.)?instagram\\.com/p/([A-Za-z0-9_-]+)/"));
    return expression;
}

// Digit values of the URL-safe Base64 alphabet: 'A' is 0, 'b' 27, '9' 61. Any other character
// gives -1.
int shortCodeDigit(QChar c) {
    if (c >= u'A' && c <= u'Z')
        return c.unicode() - u'A';
    if (c >= u'a' && c <= u'z')
        return c.unicode() - u'a' + 26;
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0' + 52;
    if (c == u'-')
        return 62;
    if (c == u'_')
        return 63;
    return -1;
}

} // namespace

std::optional<QUrl> NativeApp::URLForNativeApp(const std::optional<QUrl>& url) {
    if (!url)
        return std::nullopt;
    if (std::optional<QUrl> instagram = URLForInstagramPost(*url))
        return instagram;
    return URLForPinterestPost(*url);
}

std::optional<QUrl> NativeApp::URLForPinterestPost(const QUrl& url) {
    const std::optional<QString> pin =
        firstMatchInString(url.toString(QUrl::FullyEncoded), pinterestPin());
    if (!pin)
        return std::nullopt;
    return QUrl(QStringLiteral("pinterest://pin/") + *pin);
}

std::optional<QUrl> NativeApp::URLForInstagramPost(const QUrl& url) {
    const std::optional<QString> shortCode =
        firstMatchInString(url.toString(QUrl::FullyEncoded), instagramPost());
    if (!shortCode)
        return std::nullopt;
    const std::optional<quint64> media = mediaIdentifier(*shortCode);
    // A code made only of 'A's decodes to 0, which is refused as an identifier.
    if (!media || *media == 0)
        return std::nullopt;
    return QUrl(QStringLiteral("instagram://media?id=") + QString::number(*media));
}

std::optional<QString> NativeApp::firstMatchInString(const QString& text,
                                                     const QRegularExpression& regex) {
    const QRegularExpressionMatch match = regex.match(text);
    // The start is -1 when the group took no part in the match.
    if (!match.hasMatch() || match.capturedStart(1) < 0)
        return std::nullopt;
    return match.captured(1);
}

// Reads the code as a base-64 number, highest digit first: "BA" gives 1, then 1 * 64 + 0 = 64.
std::optional<quint64> NativeApp::mediaIdentifier(const QString& shortCode) {
    quint64 value = 0;
    for (const QChar c : shortCode) {
        const int digit = shortCodeDigit(c);
        // Tested before the shift: a larger value would lose its top bits and come out as a
        // different number.
        if (digit < 0 || value > (std::numeric_limits<quint64>::max() >> 6))
            return std::nullopt;
        value = (value << 6) | quint64(digit);
    }
    return value;
}

} // namespace ferrolin
