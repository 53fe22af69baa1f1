/*
 * Builds the assistant's requests, sends them through Endpoint and hands the decoded answer or an
 * error to the caller's completion. Requests about the member start from memberPath, which reads
 * the session at the time of the call, and fail at once when it gives nothing. search and get take
 * their endpoint from the caller and meet in getEndpoint; the two acknowledgements meet in put.
 * Answers that are not paged are decoded in the background, while a notification page and the
 * acknowledgements use the plain send. Only the bootstrap is written to the session, so only its
 * request is bound to context_.
 */
#include "API/AssistantAPI.h"

#include "API/Endpoint.h"
#include "API/ZRJSONDecoder.h"
#include "Lib/SessionCache.h"
#include "platform/foundation/PercentEncoding.h"
#include "platform/ui/Screen.h"

#include <QJsonArray>

#include <algorithm>

namespace ferrolin {

namespace {

/// The reply of a search from the only copy of its answer, read a message at a time, each
/// message's JSON freed once it is read: an answer of a thousand messages, each a carousel of
/// results and buttons, is not held parsed and read at once. It reads, and refuses, as the
/// answer read whole does: a message that does not read refuses it, at the same place.
AssistantSearchResponseCodable searchReplyOf(std::optional<QJsonValue> body) {
    // Qt's JSON containers share their data until one is changed, so body is dropped as soon as
    // answer holds the object. With a second holder left, taking the list out below would copy the
    // object first.
    QJsonObject answer = Endpoint::bodyObject(body);
    body.reset();
    const QString list = u"search"_qs;
    // Anything but a list of messages is read whole: it refuses the answer as it did.
    if (!answer.value(list).isArray())
        return Endpoint::decodedObject<AssistantSearchResponseCodable>(answer);
    // take moves the list out of the object, so messages does not share it with answer and the
    // writes in the loop need not copy the array. The object's other members are freed right
    // after.
    QJsonArray messages = answer.take(list).toArray();
    answer = QJsonObject();
    const ZRJSONDecoder decoder;
    AssistantSearchResponseCodable reply;
    reply.responses.reserve(size_t(messages.size()));
    for (qsizetype index = 0; index < messages.size(); ++index) {
        QJsonValue message = messages.at(index);
        // The slot is set to null rather than removed: the size and the later indexes stay as they
        // were, so the loop and the error paths remain right. message is then what keeps this
        // element's JSON alive, and it is moved into the decoder.
        messages[index] = QJsonValue();
        // Each message is decoded on its own, so the coding path it would have had inside the
        // whole answer is given by hand: a failure in the third message is reported under
        // "search", index 2.
        reply.responses.push_back(
            decoder
                .decoderAt(std::move(message),
                           {coding::CodingKey::key(list), coding::CodingKey::index(int(index))})
                .decodeAs<AssistantResponseCodable>());
    }
    return reply;
}

} // namespace

// The session is held by reference and must outlive this object; ownership of the HTTP client is
// shared.
AssistantAPI::AssistantAPI(std::shared_ptr<ZRAPIClientProtocol> client, SessionCache& session)
    : client_(std::move(client)), session_(session) {}

// Program 12 and user 345 give "v3/programs/12/users/345". There is no slash at the end, so the
// suffixes that callers append have to begin with one. Nothing is cached: a change of program or
// profile counts from the next call on.
std::optional<QString> AssistantAPI::memberPath() const {
    const std::optional<Program>& program = session_.program();
    const std::optional<ProfileModel>& profile = session_.profile();
    if (!program || !profile)
        return std::nullopt;
    return u"v3/programs/"_qs + QString::number(program->programId) + u"/users/"_qs +
           QString::number(profile->userId);
}

void AssistantAPI::getBootstrap(BootstrapCompletion completion) {
    using Bootstrap = AssistantBootstrapResponseCodable;
    // The completion becomes a pair of handlers, answered and failed, so the early return below
    // and the request itself report through the same pair.
    const EndpointReply<Bootstrap> reply = pairReply<Bootstrap>(std::move(completion));
    const std::optional<QString> path = memberPath();
    if (!path) {
        reply.failed(ZRAPIError::incorrectRequestError());
        return;
    }
    // Its lists may be long: the answer is read, and what the session stores of it made, on the
    // global queue; the main thread only keeps them.
    struct Read {
        Bootstrap bootstrap;
        std::optional<QByteArray> archive;
    };
    // Bound to context_ because the answer handler uses this. The body mapper runs off the main
    // thread and therefore captures nothing: it works on the body alone and returns both results
    // in a Read.
    Endpoint::sendReadingInBackground<Read>(
        *client_, &context_,
        {.method = u"GET"_qs,
         .path = *path + u"/assistant/bootstrap"_qs,
         .parameters = std::nullopt,
         .mapBody =
             [](const std::optional<QJsonValue>& body) {
                 Bootstrap bootstrap = Endpoint::decodedObject<Bootstrap>(body);
                 std::optional<QByteArray> archive =
                     SessionCache::assistantBootstrapArchive(bootstrap);
                 // The archive is made from bootstrap, so bootstrap may be moved away only after
                 // that.
                 return Read{std::move(bootstrap), std::move(archive)};
             },
         .defaultError = ZRAPIError::incorrectResponseError(),
         .listBounds = BoundedAnswer::unpaged()},
        {[this, reply](const Read& read) {
             session_.setAssistantBootstrap(read.bootstrap, read.archive);
             reply.answered(read.bootstrap);
         },
         reply.failed});
}

// Unlike the other GET requests here, this one is decoded without the background queue, since the
// page size limits how much there is to read. Nothing is stored, so the request needs no context.
void AssistantAPI::getNotifications(bool unacknowledged, int pageSize, int page,
                                    NotificationsCompletion completion) {
    using Page = AssistantNotificationResponseCodable;
    const EndpointReply<Page> reply = pairReply<Page>(std::move(completion));
    const std::optional<QString> path = memberPath();
    if (!path) {
        reply.failed(ZRAPIError::incorrectRequestError());
        return;
    }
    net::RequestParameters parameters{{u"page_size"_qs, pageSize}, {u"page"_qs, page}};
    // The item is sent only when it is wanted; false leaves it out instead of sending "false", and
    // the request then has just the two paging items.
    if (unacknowledged)
        parameters.append(u"unacknowledged"_qs, u"true"_qs);
    // The request carries pageSize as given, but the bound on the answer's list is at least 1: a
    // pageSize of 0 or -5 still reads one element. Lists inside the notifications keep the general
    // bound of 1000.
    Endpoint::send<Page>(*client_, nullptr,
                         {.method = u"GET"_qs,
                          .path = *path + u"/assistant"_qs,
                          .parameters = std::move(parameters),
                          .mapBody = &Endpoint::decodedObject<Page>,
                          .defaultError = ZRAPIError::incorrectResponseError(),
                          .listBounds = BoundedAnswer::page(std::max(pageSize, 1))},
                         reply);
}

// Pages count from 1. The size of 10 goes into the request and also bounds the reading: if 25
// notifications came back, the first 10 would be decoded.
void AssistantAPI::getLandingNotifications(NotificationsCompletion completion) {
    getNotifications(true, 10, 1, std::move(completion));
}

// Takes no text and no program from the caller: the path from the session names both the program
// and the member. The handlers do not use this object, so no context is passed.
void AssistantAPI::getInitialSearch(InitialSearchCompletion completion) {
    using Reply = AssistantInitialSearchResponseCodable;
    const EndpointReply<Reply> reply = pairReply<Reply>(std::move(completion));
    const std::optional<QString> path = memberPath();
    if (!path) {
        reply.failed(ZRAPIError::incorrectRequestError());
        return;
    }
    // The service's opening messages may be many.
    Endpoint::sendReadingInBackground<Reply>(*client_, nullptr,
                                             {.method = u"GET"_qs,
                                              .path = *path + u"/assistant/search"_qs,
                                              .parameters = std::nullopt,
                                              .mapBody = &Endpoint::decodedObject<Reply>,
                                              .defaultError = ZRAPIError::incorrectResponseError(),
                                              .listBounds = BoundedAnswer::unpaged()},
                                             reply);
}

// Differs from get only by the "query" item. The program comes from the caller and the session is
// not consulted, so this works without a current program or profile.
void AssistantAPI::search(const QString& endpoint, const QString& query, qint64 programId,
                          SearchCompletion completion) {
    getEndpoint(
        endpoint,
        net::RequestParameters{{u"query"_qs, query},
                               {u"program"_qs, programId},
                               {u"width"_qs, QString::number(ui::Screen::current().nativeWidth)}},
        std::move(completion));
}

void AssistantAPI::get(const QString& endpoint, qint64 programId, SearchCompletion completion) {
    getEndpoint(
        endpoint,
        net::RequestParameters{{u"program"_qs, programId},
                               {u"width"_qs, QString::number(ui::Screen::current().nativeWidth)}},
        std::move(completion));
}

// The one route for endpoints handed out by the service. The endpoint is used as the path as it
// stands, with no member prefix, and the parameters are passed separately so that only the
// endpoint goes through the encoding here.
void AssistantAPI::getEndpoint(const QString& endpoint, net::RequestParameters parameters,
                               SearchCompletion completion) {
    using Reply = AssistantSearchResponseCodable;
    const EndpointReply<Reply> reply = pairReply<Reply>(std::move(completion));
    // The service hands its endpoints over unencoded; a blank or a "%" in one is text.
    const std::optional<QString> encoded =
        foundation::PercentEncoding::adding(endpoint, foundation::URLCharacterSet::urlQueryAllowed);
    // The endpoint must arrive unencoded: a blank becomes "%20", and "%20" becomes "%2520". An
    // endpoint that cannot be encoded is refused here, before anything is sent.
    if (!encoded) {
        reply.failed(ZRAPIError::incorrectRequestError());
        return;
    }
    // An answer may carry a long carousel and list of buttons.
    Endpoint::sendReadingInBackground<Reply>(*client_, nullptr,
                                             {.method = u"GET"_qs,
                                              .path = *encoded,
                                              .parameters = std::move(parameters),
                                              .mapBody = &searchReplyOf,
                                              .defaultError = ZRAPIError::incorrectResponseError(),
                                              .listBounds = BoundedAnswer::unpaged()},
                                             reply);
}

void AssistantAPI::acknowledge(const QString& notificationId,
                               AssistantAcknowledgeCompletion completion) {
    // Whatever the id holds, it stays one segment of the path.
    const QString segment = QString::fromLatin1(QUrl::toPercentEncoding(notificationId));
    // An id such as "a/b" has become "a%2Fb" by now, so it cannot add a level to the path. The
    // encoded bytes are plain ASCII, which is why reading them as Latin-1 loses nothing.
    put(u"/assistant/notifications/"_qs + segment + u"/acknowledge"_qs, std::move(completion));
}

void AssistantAPI::acknowledgeAll(AssistantAcknowledgeCompletion completion) {
    put(u"/assistant/notifications/acknowledge_all"_qs, std::move(completion));
}

// Sends a PUT without parameters under the member's path; suffix has to begin with a slash. What
// the service answers is not looked at, only whether the request succeeded.
void AssistantAPI::put(const QString& suffix, AssistantAcknowledgeCompletion completion) {
    // Serves both the early return and the failed request. The check is needed because calling an
    // empty std::function throws.
    const auto failed = [completion](const std::optional<ZRAPIError>& error) {
        if (completion)
            completion(error);
    };
    const std::optional<QString> path = memberPath();
    if (!path) {
        failed(ZRAPIError::incorrectRequestError());
        return;
    }
    // The mapper returns true for whatever body comes, even none, so a successful request cannot
    // turn into a decoding failure. The bool only fills the value type that send asks for; success
    // reaches the completion as no error.
    Endpoint::send<bool>(*client_, nullptr,
                         {.method = u"PUT"_qs,
                          .path = *path + suffix,
                          .parameters = std::nullopt,
                          .mapBody = [](const std::optional<QJsonValue>&) { return true; },
                          .defaultError = ZRAPIError::incorrectResponseError()},
                         {[completion](const bool&) {
                              if (completion)
                                  completion(std::nullopt);
                          },
                          failed});
}

} // namespace ferrolin
