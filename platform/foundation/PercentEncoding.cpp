#include "platform/foundation/PercentEncoding.h"

#include <QByteArray>
#include <QStringDecoder>

namespace foundation {

namespace {

QString punctuationOf(URLCharacterSet set) {
    switch (set) {
    case URLCharacterSet::urlQueryAllowed:
    case URLCharacterSet::urlFragmentAllowed:
        return QStringLiteral("!$&'()*+,-./:;=?@_~");
    case URLCharacterSet::urlPathAllowed:
        return QStringLiteral("!$&'()*+,-./:=@_~");
    case URLCharacterSet::urlHostAllowed:
        return QStringLiteral("!$&'()*+,-.:;=[]_~");
    case URLCharacterSet::urlUserAllowed:
    case URLCharacterSet::urlPasswordAllowed:
        return QStringLiteral("!$&'()*+,-.;=_~");
    case URLCharacterSet::alphanumerics:
        break;
    }
    return {};
}

bool isAsciiAlphanumeric(QChar character) {
    const char16_t c = character.unicode();
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

int hexValue(QChar character) {
    const char16_t c = character.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

template <typename IsAllowed>
std::optional<QString> encode(const QString& text, IsAllowed isAllowed) {
    QString encoded;
    encoded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text[i];
        if (character.unicode() < 0x80 && isAllowed(character)) {
            encoded.append(character);
            continue;
        }
        qsizetype length = 1;
        if (character.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate())
                return std::nullopt;
            length = 2;
        } else if (character.isLowSurrogate()) {
            return std::nullopt;
        }
        for (const char byte : text.mid(i, length).toUtf8())
            encoded.append(
                QStringLiteral("%%1").arg(static_cast<uchar>(byte), 2, 16, QChar(u'0')).toUpper());
        i += length - 1;
    }
    return encoded;
}

} // namespace

bool PercentEncoding::isAllowed(QChar character, URLCharacterSet set) {
    return isAsciiAlphanumeric(character) || punctuationOf(set).contains(character);
}

std::optional<QString> PercentEncoding::adding(const QString& text, URLCharacterSet allowed) {
    const QString punctuation = punctuationOf(allowed);
    return encode(text, [&](QChar c) { return isAsciiAlphanumeric(c) || punctuation.contains(c); });
}

std::optional<QString> PercentEncoding::adding(const QString& text,
                                               const QString& allowedCharacters) {
    return encode(text, [&](QChar c) { return allowedCharacters.contains(c); });
}

std::optional<QString> PercentEncoding::removing(const QString& text) {
    if (!text.contains(u'%'))
        return text;
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype plainStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'%')
            continue;
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.append(QStringView(text).mid(plainStart, i - plainStart).toUtf8());
        bytes.append(static_cast<char>(high * 16 + low));
        i += 2;
        plainStart = i + 1;
    }
    bytes.append(QStringView(text).mid(plainStart).toUtf8());
    // Keep a leading byte-order mark as a character, as any other decoded text.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

} // namespace foundation
