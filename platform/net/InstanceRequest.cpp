/*
 * Frames a start's arguments as length and JSON, parses such frames, and picks URLs and options
 * out of the arguments. read() keeps no state between calls: the caller passes the whole buffer
 * again after each arrival, and the header is checked before the payload is awaited and decoded.
 * Failures are returned as a state or an empty optional with a reason, not thrown.
 */
#include "platform/net/InstanceRequest.h"

#include "platform/net/NetLog.h"

#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

namespace net {

namespace {
const QString argumentsKey = QStringLiteral("arguments");
}

std::optional<QByteArray> InstanceRequest::encode(const QStringList& arguments) {
    const QByteArray payload =
        QJsonDocument(QJsonObject{{argumentsKey, QJsonArray::fromStringList(arguments)}})
            .toJson(QJsonDocument::Compact);
    // The limit itself is allowed, as in payloadSize(): 65536 bytes pass, 65537 do not.
    if (payload.size() > qsizetype(maximumPayloadSize))
        return std::nullopt;
    QByteArray frame(headerSize, '\0');
    // A payload of 300 bytes gets the header 00 00 01 2C, making a frame of 304 bytes.
    qToBigEndian(quint32(payload.size()), frame.data());
    return frame + payload;
}

std::optional<quint32> InstanceRequest::payloadSize(const QByteArray& header) {
    if (header.size() != headerSize)
        return std::nullopt;
    const quint32 size = qFromBigEndian<quint32>(header.constData());
    if (size == 0 || size > maximumPayloadSize)
        return std::nullopt;
    return size;
}

InstanceRequest::Reading InstanceRequest::read(const QByteArray& received) {
    Reading reading;
    if (received.size() < headerSize)
        return reading;
    const auto malformed = [&reading](const QString& error) {
        reading.state = Reading::State::malformed;
        reading.error = error;
        return reading;
    };
    const std::optional<quint32> size = payloadSize(received.left(headerSize));
    // Decided from the first four bytes alone, so a sender that announces too much is refused
    // without waiting for its payload.
    if (!size)
        return malformed(QStringLiteral("the announced length is zero or over the limit"));
    // With 20 bytes announced, whole is 24: 23 received bytes are incomplete, 24 are decoded and
    // 25 are malformed.
    const qsizetype whole = headerSize + qsizetype(*size);
    if (received.size() > whole)
        return malformed(QStringLiteral("more bytes than announced"));
    if (received.size() < whole)
        return reading;
    QString error;
    std::optional<QStringList> arguments = decode(received.mid(headerSize), &error);
    if (!arguments)
        return malformed(error);
    reading.state = Reading::State::complete;
    reading.arguments = std::move(*arguments);
    return reading;
}

std::optional<QStringList> InstanceRequest::decode(const QByteArray& payload, QString* error) {
    auto fail = [error](const QString& reason) {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    // The JSON parser rejects malformed UTF-8 (QJsonParseError::IllegalUTF8String).
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(payload, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(QStringLiteral("not JSON: ") + parseError.errorString());
    // For a document that is not an object, object() is empty and the lookup gives an undefined
    // value, so looking up before the check below does no harm.
    const QJsonValue arguments = document.object().value(argumentsKey);
    if (!document.isObject() || !arguments.isArray())
        return fail(QStringLiteral("no array of arguments"));
    QStringList result;
    for (const QJsonValue& argument : arguments.toArray()) {
        // One argument of another type rejects the whole request; none is skipped or converted.
        if (!argument.isString())
            return fail(QStringLiteral("an argument that is not text"));
        result.append(argument.toString());
    }
    return result;
}

QList<QUrl> InstanceRequest::urls(const QStringList& arguments, qsizetype* dropped) {
    QList<QUrl> result;
    qsizetype over = 0;
    for (const QString& argument : arguments) {
        const QUrl url(argument, QUrl::StrictMode);
        // Options and plain paths have no scheme and so count as relative; they use up none of the
        // limit and are not counted as dropped.
        if (!url.isValid() || url.isRelative())
            continue;
        if (result.size() < maximumURLs)
            result.append(url);
        else
            ++over;
    }
    if (over > 0)
        qCWarning(netLog, "%lld URLs of a start beyond the first %lld are dropped",
                  static_cast<long long>(over), static_cast<long long>(maximumURLs));
    // Written even when nothing was dropped, so the caller gets a zero then.
    if (dropped)
        *dropped = over;
    return result;
}

QList<std::pair<QString, QString>> InstanceRequest::options(const QStringList& arguments) {
    QList<std::pair<QString, QString>> result;
    for (const QString& argument : arguments) {
        const qsizetype equals = argument.indexOf(u'=');
        // The name starts at index 2, so an index below 3 means no "=" at all (-1) or an empty
        // name, as in "--=x".
        if (!argument.startsWith(QLatin1String("--")) || equals < 3)
            continue;
        // Only the first "=" divides: "--tab=a=b" has it at index 5, which gives the name "tab"
        // and the value "a=b".
        const QString name = argument.mid(2, equals - 2);
        const bool wellFormed = std::all_of(name.begin(), name.end(), [](QChar c) {
            return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                   (c >= u'0' && c <= u'9') || c == u'-';
        });
        // The value is not checked and may be empty. A repeated name is kept each time, in order,
        // so the caller decides which one counts.
        if (wellFormed)
            result.append({name, argument.mid(equals + 1)});
    }
    return result;
}

} // namespace net
