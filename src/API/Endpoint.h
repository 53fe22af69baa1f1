// The steps every request of a feature client takes, written once.
//
// A client first checks what the request needs (the current program, mostly) and, lacking it,
// fails the reply at once and sends nothing. Else the request goes out with its verb, path and
// parameters; the answer's body is mapped to the client's value, a failure to an error, and
// the reply gets exactly one of the two.
//
// A body mapping fails by throwing: a DecodingError becomes an error titled with the reading
// error's own sentence (what the member reads; where in the answer the reading failed goes to
// the log, once), a ZRAPIError goes on as it is, any other exception becomes an error with its
// text. A failure that carries no error gets the request's default error; a request without one
// passes the failure on as it came.
//
// A request may name how far its answer's lists are read (BoundedAnswer: the page it asks for,
// or the bound of an answer the app does not page): the client cuts them before it parses
// (ZRAPIClientProtocol::performReadingLists), and the body is cut again before it is mapped,
// whatever client sent it. What a cut leaves out is logged once for the answer.
//
// A client that keeps something of an answer (in the session, in the store) binds its requests
// to a ClientContext it owns: once the client is gone, an answer does nothing, its reply
// included. A client that keeps nothing gives no context: its requests hold only the reply, so
// the client may go away as soon as it has sent.
#pragma once

#include "API/BoundedAnswer.h"
#include "API/EndpointReply.h"
#include "API/ZRAPIClientProtocol.h"
#include "API/ZRJSONDecoder.h"
#include "Extensions/BoundToContext.h"
#include "Models/ZRAPIError.h"
#include "platform/coding/DecodingError.h"
#include "platform/foundation/DispatchQueue.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace ferrolin {

class SessionCache;

template <class Value> struct EndpointRequest {
    /// "GET", "POST", "PUT", "DELETE" or any other method.
    QString method;
    QString path;
    std::optional<ZRAPIClientProtocol::Parameters> parameters;
    /// The value of an answer; throws when the answer holds none. The body is its own: a
    /// request read in the background gives it the only copy, which it may take apart.
    std::function<Value(std::optional<QJsonValue> body)> mapBody;
    std::optional<ZRAPIError> defaultError;
    /// How many elements of the answer's lists are read (BoundedAnswer::page, ::unpaged);
    /// none reads every element.
    std::optional<net::ListBounds> listBounds = std::nullopt;
};

class Endpoint {
public:
    using Failed = std::function<void(const std::optional<ZRAPIError>& error)>;

    Endpoint() = delete;

    /// Sends `request` over `client`; its callbacks are bound to `context` when one is given.
    template <class Value>
    static void send(ZRAPIClientProtocol& client, QObject* context, EndpointRequest<Value> request,
                     EndpointReply<Value> reply) {
        auto [success, failure] = callbacks(context, mapBodyOf(request),
                                            std::move(request.defaultError), std::move(reply));
        sendVerb(client, request.method, request.path, request.parameters, request.listBounds,
                 std::move(success), std::move(failure));
    }

    /// Sends `request` as `send` does, but maps its body on the global queue: for an answer
    /// whose lists may be long enough that reading it (and what the client prepares from it)
    /// would hold the main thread for a long while. `reply` still runs on the main queue, and
    /// with a `context` only while the context exists.
    template <class Value>
    static void sendReadingInBackground(ZRAPIClientProtocol& client, QObject* context,
                                        EndpointRequest<Value> request,
                                        EndpointReply<Value> reply) {
        using Body = std::optional<QJsonValue>;
        if (context)
            reply = {boundTo(context, std::move(reply.answered)),
                     boundTo(context, std::move(reply.failed))};
        // The body is mapped as `send` maps it, on the global queue, from the only copy left
        // once the client's own has gone: a mapping that takes it apart frees it as it reads.
        auto read = [mapBody = mapBodyOf(request), answered = reply.answered,
                     failed = reply.failed](Body body) {
            auto [value, error] = mapped(mapBody, std::move(body));
            if (value)
                foundation::DispatchQueue::main().async(
                    [answered, value = std::move(*value)]() mutable {
                        answered(std::move(value));
                    });
            else
                foundation::DispatchQueue::main().async([failed, error] { failed(error); });
        };
        auto [success, failure] = callbacks<Body>(
            context, [](Body body) { return body; }, std::move(request.defaultError),
            {[read](const Body& body) {
                 foundation::DispatchQueue::global().async(
                     [read, body = Body(body)]() mutable { read(std::move(body)); });
             },
             reply.failed});
        sendVerb(client, request.method, request.path, request.parameters, request.listBounds,
                 std::move(success), std::move(failure));
    }

    /// The two callbacks of a request that maps its body with `mapBody` and its failure with
    /// `defaultError` into `reply`, bound to `context` when one is given; for a client that
    /// sends through a step of its own.
    template <class Value>
    static std::pair<ZRAPIClientProtocol::Success, ZRAPIClientProtocol::Failure>
    callbacks(QObject* context, std::function<Value(std::optional<QJsonValue>)> mapBody,
              std::optional<ZRAPIError> defaultError, EndpointReply<Value> reply) {
        ZRAPIClientProtocol::Success success =
            [mapBody = std::move(mapBody), answered = reply.answered,
             failed = reply.failed](const std::optional<QJsonValue>& body) {
                auto [value, error] = mapped(mapBody, body);
                if (value)
                    answered(std::move(*value));
                else
                    failed(error);
            };
        ZRAPIClientProtocol::Failure failure =
            [defaultError = std::move(defaultError), failed = std::move(reply.failed)](
                const std::optional<ZRAPIError>& error) { failed(error ? error : defaultError); };
        if (!context)
            return {std::move(success), std::move(failure)};
        return {boundTo(context, std::move(success)), boundTo(context, std::move(failure))};
    }

    /// The current program's id as text; none after `failed` got `refusal` at once.
    static std::optional<QString>
    currentProgramId(const SessionCache& session, const Failed& failed,
                     const ZRAPIError& refusal = ZRAPIError::incorrectRequestError());

    /// The body as an object; throws the incorrect-response error for any other body.
    static QJsonObject bodyObject(const std::optional<QJsonValue>& body);
    /// The body's object read as `Reply`: a body that is no object throws the incorrect-response
    /// error, one that does not read the reading error (which `errorOf` titles with its
    /// sentence).
    template <class Reply> static Reply decodedObject(const std::optional<QJsonValue>& body) {
        return ZRJSONDecoder().decode<Reply>(bodyObject(body));
    }
    /// The answer read as `Reply`: no answer throws the incorrect-response error; any answer
    /// is read, so one of another shape (no object, say) throws the reading error.
    template <class Reply> static Reply decoded(const std::optional<QJsonValue>& body) {
        return ZRJSONDecoder().decode<Reply>(found(body));
    }
    /// The answer's object as `decoded` reads it: no answer throws the incorrect-response
    /// error, one that is no object the reading error. Given the only copy of the answer, it
    /// gives the only copy of the object, which the caller may take apart.
    static QJsonObject decodedObjectOf(std::optional<QJsonValue> body);
    /// The value an answer holds; throws the incorrect-response error when it holds none.
    template <class T> static T found(std::optional<T> value) {
        if (!value)
            throw ZRAPIError::incorrectResponseError();
        return std::move(*value);
    }

    /// The error a body mapping's exception stands for; a reading error as `unreadable` gives it.
    static ZRAPIError errorOf(const std::exception& refused);
    /// The error of an answer that did not read: titled with the reading error's localized
    /// description, status and code -1. Logs where the answer failed to read (`logUnreadable`).
    static ZRAPIError unreadable(const coding::DecodingError& error);
    /// Logs, once for the answer, where in it reading failed and why: the coding path and the
    /// decoder's words, which are for the developer, not for the member.
    static void logUnreadable(const coding::DecodingError& error);

private:
    /// `mapBody`'s value of `body`, or the error its exception stands for.
    template <class Value>
    static std::pair<std::optional<Value>, std::optional<ZRAPIError>>
    mapped(const std::function<Value(std::optional<QJsonValue>)>& mapBody,
           std::optional<QJsonValue> body) {
        try {
            return {mapBody(std::move(body)), std::nullopt};
        } catch (const std::exception& refused) {
            return {std::nullopt, errorOf(refused)};
        }
    }
    /// The request's body mapping, given the answer with its lists cut to the request's bounds.
    template <class Value>
    static std::function<Value(std::optional<QJsonValue>)>
    mapBodyOf(EndpointRequest<Value>& request) {
        if (!request.listBounds)
            return std::move(request.mapBody);
        return boundedTo<Value>(*request.listBounds, request.path, std::move(request.mapBody));
    }
    /// `mapBody` given the answer with its arrays cut to what `bounds` keeps (BoundedAnswer).
    template <class Value>
    static std::function<Value(std::optional<QJsonValue>)>
    boundedTo(const net::ListBounds& bounds, const QString& path,
              std::function<Value(std::optional<QJsonValue>)> mapBody) {
        return [bounds, path, mapBody = std::move(mapBody)](std::optional<QJsonValue> body) {
            if (body)
                body = bounded(*body, bounds, path);
            return mapBody(std::move(body));
        };
    }
    /// `body` cut to `bounds`; what the cut leaves out is logged with `path`.
    static QJsonValue bounded(const QJsonValue& body, const net::ListBounds& bounds,
                              const QString& path);
    static void sendVerb(ZRAPIClientProtocol& client, const QString& method, const QString& path,
                         const std::optional<ZRAPIClientProtocol::Parameters>& parameters,
                         const std::optional<net::ListBounds>& listBounds,
                         ZRAPIClientProtocol::Success success,
                         ZRAPIClientProtocol::Failure failure);
};

} // namespace ferrolin
