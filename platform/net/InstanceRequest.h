// The one request that a second start of the app sends to the running instance: its
// command-line arguments.
//
// On the socket: a 4-byte big-endian payload length, then the payload, UTF-8 JSON of the form
// {"arguments": ["...", ...]}, at most `maximumPayloadSize` bytes. Anything else (a larger or
// empty payload, malformed JSON or UTF-8, another shape) is not a request. Errors name what is
// wrong and never quote the content, which may hold tokens of a link.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace net {

class InstanceRequest {
public:
    static constexpr qsizetype headerSize = 4;
    static constexpr quint32 maximumPayloadSize = 64 * 1024;
    /// The most URLs one start hands over: the desktop opens each one, so a flood of them
    /// would keep the app busy and open page after page.
    static constexpr qsizetype maximumURLs = 20;
    /// The running instance's one-byte answer: it received the request, or refused it.
    static constexpr char accepted = 'A';
    static constexpr char refused = 'R';

    /// What the bytes a sender has delivered so far hold.
    struct Reading {
        enum class State {
            incomplete, ///< a request may still follow: wait for more bytes
            complete,   ///< one whole request: its `arguments`
            malformed,  ///< no request can follow: `error` says why
        };
        State state = State::incomplete;
        QStringList arguments;
        QString error;
    };

    /// The header and payload for `arguments`; nothing when the payload would exceed the limit.
    static std::optional<QByteArray> encode(const QStringList& arguments);
    /// The payload length that a header announces; nothing when it is zero or over the limit.
    static std::optional<quint32> payloadSize(const QByteArray& header);
    /// Reads `received`, all that a sender has delivered so far, as the running instance does.
    static Reading read(const QByteArray& received);
    /// The arguments of a whole payload; nothing, with `error` set, when it is not a request.
    static std::optional<QStringList> decode(const QByteArray& payload, QString* error);
    /// The first `maximumURLs` arguments that are absolute URLs (strictly parsed, with a
    /// scheme), in their order. How many more there were is logged, and given in `dropped`.
    static QList<QUrl> urls(const QStringList& arguments, qsizetype* dropped = nullptr);
    /// The arguments "--name=value" (a name of letters, digits and "-"), as (name, value).
    static QList<std::pair<QString, QString>> options(const QStringList& arguments);
};

} // namespace net
