/*
 * Stateless text helpers: each returns a new text or a verdict and leaves its input untouched. The
 * two patterns are compiled on first use and kept for later calls. The iframe adjustment makes two
 * passes through one replacement helper, the second working on the result of the first.
 */
#include "Extensions/StringZR.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>
#include <cctype>

namespace ferrolin {

// The dots come on top of the limit: "abcdef" capped at 4 gives "abcd...", which is 7 long.
QString StringZR::StringCappedAtLength(const QString& text, qsizetype length) {
    const qsizetype kept = std::max<qsizetype>(length, 0);
    if (text.size() <= kept)
        return text;
    return text.left(kept) + QStringLiteral("...");
}

// The encoded bytes are plain ASCII, so reading them as Latin-1 loses nothing; "é" becomes the
// escapes of its UTF-8 bytes, "%C3%A9".
QString StringZR::urlEncodedCopy(const QString& text) {
    // The unreserved characters stay as they are by default; these are the rest of a host's.
    return QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArrayLiteral("!$&'()*+,;=:[]")));
}

std::optional<QString> StringZR::removingPercentEncoding(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // Escapes are checked before decoding because fromPercentEncoding does not report malformed
    // ones. In "100%" the sign is at index 3 of 4 bytes, with no room for two digits, so the
    // result is none.
    for (qsizetype index = 0; index < utf8.size(); ++index) {
        if (utf8[index] != '%')
            continue;
        if (index + 2 >= utf8.size() || !isxdigit(uchar(utf8[index + 1])) ||
            !isxdigit(uchar(utf8[index + 2])))
            return std::nullopt;
        // Together with the loop's own step this passes both digits, so "%2541" is read as "%25"
        // followed by "41".
        index += 2;
    }
    const QByteArray decoded = QByteArray::fromPercentEncoding(utf8);
    // Well-formed escapes can still give invalid text: "%FF" passes the check above but decodes to
    // a byte that UTF-8 does not allow.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString result = decoder(decoded);
    if (decoder.hasError())
        return std::nullopt;
    return result;
}

bool StringZR::isValidURL(const QString& text) {
    const QString trimmed = trimWhiteSpaceNewline(text);
    if (trimmed.isEmpty() || !trimmed.contains(u'.'))
        return false;
    // A link as a link detector finds it in running text: an optional web scheme, a host of
    // dot-separated labels ending in a top-level domain of letters (or, after a scheme, an IPv4
    // address, as links to a service on a numeric host are written), an optional port, then
    // anything up to the next blank. The whole text must be that one link.
    static const QRegularExpression link(
        QStringLiteral("\\A(?:"
                       "(?:(?:https?|ftp)://)?(?:[^\\s/?#@:]+(?::[^\\s/?#@]*)?@)?"
                       "(?:[\\p{L}\\p{N}](?:[\\p{L}\\p{N}-]*[\\p{L}\\p{N}])?\\.)+\\p{L}{2,}"
                       "|(?:https?|ftp)://(?:[^\\s/?#@:]+(?::[^\\s/?#@]*)?@)?"
                       "(?:(?:25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)\\.){3}"
                       "(?:25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)"
                       ")(?::\\d{1,5})?(?:[/?#]\\S*)?\\z"),
        QRegularExpression::CaseInsensitiveOption);
    return link.match(trimmed).hasMatch();
}

bool StringZR::containsMarkup(const QString& text) {
    // A letter and a closing ">" are both required, so "a < b" and "<3>" do not count as tags.
    static const QRegularExpression tag(QStringLiteral("<\\s*[/!?]?\\s*[A-Za-z][^<>]*>"));
    return tag.match(text).hasMatch();
}

QString StringZR::capitalized(const QString& text) {
    QString result = text.toLower();
    bool wordStart = true;
    for (QChar& character : result) {
        if (character.isSpace()) {
            wordStart = true;
        } else if (wordStart) {
            character = character.toUpper();
            // The first character that is not a space ends the word start even when it is no
            // letter, so "(new" stays "(new".
            wordStart = false;
        }
    }
    return result;
}

QString StringZR::trimWhiteSpaceNewline(const QString& text) {
    return text.trimmed();
}

QString StringZR::iframeSizeAdjusted(const QString& text) {
    if (!text.contains(QStringLiteral("iframe")))
        return text;
    const QString width = QStringLiteral("width=\"");
    const QString height = QStringLiteral("height=\"");
    const QString widened = updateIframeSizeWithRange(text, text.indexOf(width), width.size(),
                                                      QStringLiteral("width=\"100%\""));
    // The height is searched in the widened text because the first replacement can shift it:
    // width="560" has 11 characters, its replacement 12.
    return updateIframeSizeWithRange(widened, widened.indexOf(height), height.size(),
                                     QStringLiteral("height=\"50%\""));
}

QString StringZR::updateIframeSizeWithRange(const QString& text, qsizetype location,
                                            qsizetype length, const QString& replacement) {
    if (location < 0 || length < 0 || location + length >= text.size())
        return text;
    const qsizetype closingQuote = text.indexOf(u'"', location + length);
    if (closingQuote < 0)
        return text;
    QString result = text;
    // With width="560" at location 8, the closing quote is at 18, so 18 - 8 + 1 = 11 characters
    // are replaced, both quotes included.
    result.replace(location, closingQuote - location + 1, replacement);
    return result;
}

ui::AttributedString StringZR::lineHeightAttributedString(const QString& text, double lineHeight) {
    ui::ParagraphStyle style;
    style.minimumLineHeight = lineHeight;
    style.maximumLineHeight = lineHeight;
    style.lineBreakMode = ui::LineBreakMode::TruncatingTail;
    ui::TextAttributes attributes;
    attributes.paragraphStyle = style;
    return ui::AttributedString(text, attributes);
}

} // namespace ferrolin
