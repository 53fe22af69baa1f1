/*
 * Both directions work on the UTF-8 bytes of the text. Encoding turns either form of allowed set
 * into one ASCII byte list for a shared encoder. Decoding first checks the shape of the escapes,
 * then their bytes, then the UTF-8 they spell. Failures come back as an empty optional, which
 * differs from an empty string.
 */
#include "platform/foundation/PercentEncoding.h"

#include "platform/foundation/HexDigit.h"

#include <QByteArray>
#include <QStringDecoder>

namespace foundation {

namespace {

QByteArray punctuationOf(URLCharacterSet set) {
    switch (set) {
    case URLCharacterSet::urlQueryAllowed:
    case URLCharacterSet::urlFragmentAllowed:
        return QByteArrayLiteral("!$&'()*+,-./:;=?@_~");
    case URLCharacterSet::urlPathAllowed:
        return QByteArrayLiteral("!$&'()*+,-./:=@_~");
    case URLCharacterSet::urlHostAllowed:
        return QByteArrayLiteral("!$&'()*+,-.:;=[]_~");
    case URLCharacterSet::urlUserAllowed:
    case URLCharacterSet::urlPasswordAllowed:
        return QByteArrayLiteral("!$&'()*+,-.;=_~");
    case URLCharacterSet::alphanumerics:
        break;
    }
    return {};
}

const QByteArray asciiAlphanumerics =
    QByteArrayLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");

// `allowed` holds ASCII characters only: a byte of it must never match part of a UTF-8 sequence.
std::optional<QString> encode(const QString& text, const QByteArray& allowed) {
    if (!QStringView(text).isValidUtf16())
        return std::nullopt;
    // QByteArray leaves letters, digits and "-._~" as they are unless told to escape them.
    QByteArray escapedUnreserved;
    // These are the characters Qt would leave alone, so those missing from the set must be named
    // for escaping. With alphanumerics, "a-b" becomes "a%2Db"; with the path set it stays "a-b".
    for (const char character : asciiAlphanumerics + QByteArrayLiteral("-._~")) {
        if (!allowed.contains(character))
            escapedUnreserved.append(character);
    }
    return QString::fromLatin1(text.toUtf8().toPercentEncoding(allowed, escapedUnreserved));
}

} // namespace

std::optional<QString> PercentEncoding::adding(const QString& text, URLCharacterSet allowed) {
    return encode(text, asciiAlphanumerics + punctuationOf(allowed));
}

std::optional<QString> PercentEncoding::adding(const QString& text,
                                               const QString& allowedCharacters) {
    QByteArray allowed;
    for (const QChar character : allowedCharacters) {
        // The check comes before the narrowing to char, which would otherwise turn a wider
        // character into an unrelated byte.
        if (character.unicode() < 0x80)
            allowed.append(char(character.unicode()));
    }
    return encode(text, allowed);
}

bool PercentEncoding::hasOnlyWholeEscapes(QStringView text) {
    // Stepping by three skips the digits just checked: in "%2541" the only escape is "%25", and
    // "41" is plain text.
    for (qsizetype i = text.indexOf(u'%'); i >= 0; i = text.indexOf(u'%', i + 3)) {
        if (i + 2 >= text.size() || HexDigit::value(text[i + 1]) < 0 ||
            HexDigit::value(text[i + 2]) < 0)
            return false;
    }
    return true;
}

std::optional<QString> PercentEncoding::removing(const QString& text) {
    if (!text.contains(u'%'))
        return text;
    // Qt's decoder tolerates malformed escapes, so they have to be rejected before it runs.
    if (!hasOnlyWholeEscapes(text))
        return std::nullopt;
    // Keep a leading byte-order mark as a character, as any other decoded text.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString decoded = decoder.decode(QByteArray::fromPercentEncoding(text.toUtf8()));
    // Well-formed escapes can still spell invalid UTF-8: "%C3%A9" decodes to one character, while
    // "%FF" passes the earlier check and fails here.
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

} // namespace foundation
