/*
 * Holds the parts of a request that do not depend on the type of its value. sendVerb puts the
 * request out; when the answer comes, its lists are cut by bounded if the request named bounds,
 * and the body is then read by the client's mapping, often through bodyObject or decodedObjectOf.
 * Whatever the mapping throws ends in errorOf, which makes it the error of the failed reply.
 */
#include "API/Endpoint.h"

#include "Extensions/AppLog.h"
#include "Lib/SessionCache.h"

namespace ferrolin {

// When this returns none, the reply has already been used, so the caller must return without
// sending or failing it again.
std::optional<QString> Endpoint::currentProgramId(const SessionCache& session, const Failed& failed,
                                                  const ZRAPIError& refusal) {
    const std::optional<QString> programId = session.programIdString();
    if (!programId)
        failed(refusal);
    return programId;
}

// A missing body, an array and a JSON null all throw. An empty object passes, so checking for the
// needed keys stays with the mapping.
QJsonObject Endpoint::bodyObject(const std::optional<QJsonValue>& body) {
    if (!body || !body->isObject())
        throw ZRAPIError::incorrectResponseError();
    return body->toObject();
}

QJsonObject Endpoint::decodedObjectOf(std::optional<QJsonValue> body) {
    const QJsonValue answer = found(std::move(body));
    return ZRJSONDecoder().decoderFor(answer).object();
}

ZRAPIError Endpoint::errorOf(const std::exception& refused) {
    // Tested before the general case below, which would give the member the decoder's own words
    // from what() and write nothing to the log.
    if (const auto* reading = dynamic_cast<const coding::DecodingError*>(&refused))
        return unreadable(*reading);
    if (const auto* error = dynamic_cast<const ZRAPIError*>(&refused))
        return *error;
    return ZRAPIError(QString::fromUtf8(refused.what()));
}

ZRAPIError Endpoint::unreadable(const coding::DecodingError& error) {
    logUnreadable(error);
    return ZRAPIError(error.localizedDescription());
}

void Endpoint::logUnreadable(const coding::DecodingError& error) {
    qCWarning(appLog).noquote() << "An answer of the service could not be read:" << error.what();
}

QJsonValue Endpoint::bounded(const QJsonValue& body, const net::ListBounds& bounds,
                             const QString& path) {
    qsizetype leftOut = 0;
    QJsonValue kept = BoundedAnswer::of(body, bounds, &leftOut);
    // An answer within its bounds leaves the count at 0 and logs nothing.
    if (leftOut > 0)
        qCWarning(appLog).noquote() << "An answer of" << path << "listed more than is read;"
                                    << leftOut << "elements of its lists were left out";
    return kept;
}

void Endpoint::sendVerb(ZRAPIClientProtocol& client, const QString& method, const QString& path,
                        const std::optional<ZRAPIClientProtocol::Parameters>& parameters,
                        const std::optional<net::ListBounds>& listBounds,
                        ZRAPIClientProtocol::Success success,
                        ZRAPIClientProtocol::Failure failure) {
    // Bounds decide before the method does: a GET with bounds goes out through
    // performReadingLists, not get. The return matters, because both callbacks have been moved
    // away by then and a second send would carry emptied ones. Below, the methods are compared
    // with case, so "get" would go to perform.
    if (listBounds) {
        client.performReadingLists(method, path, parameters, *listBounds, std::move(success),
                                   std::move(failure));
        return;
    }
    // The named verbs, so a client of the protocol sees the call it expects.
    if (method == u"GET"_qs)
        client.get(path, parameters, std::move(success), std::move(failure));
    else if (method == u"POST"_qs)
        client.post(path, parameters, std::move(success), std::move(failure));
    else if (method == u"PUT"_qs)
        client.put(path, parameters, std::move(success), std::move(failure));
    else if (method == u"DELETE"_qs)
        client.delete_(path, parameters, std::move(success), std::move(failure));
    else
        client.perform(method, path, parameters, std::move(success), std::move(failure));
}

} // namespace ferrolin
