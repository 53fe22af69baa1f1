/*
 * Builds the requests that add, remove and list reactions and sends them through Endpoint. The
 * public calls first wrap the completion into a reply, then ask targetOf for the path and program,
 * and send only when both exist; a missing one has by then been reported through the same reply.
 * Adding and removing share changeReaction and differ in the HTTP method, while fetching maps the
 * body with reactionsOf.
 */
#include "API/ZRReactionsAPIFactory.h"

#include "API/APIClientV2.h"
#include "API/Endpoint.h"
#include "Lib/SessionCache.h"
#include "Models/JSONMapping.h"

namespace ferrolin {

namespace {

std::vector<ReactionModel> reactionsOf(const std::optional<QJsonValue>& body) {
    const std::vector<QJsonObject> reactions =
        Endpoint::found(JSONMapping::objectArray(Endpoint::bodyObject(body), u"reactions"_qs));
    std::vector<ReactionModel> people;
    for (const QJsonObject& reaction : reactions) {
        // A refused person is skipped, so three entries with one refused give a page of two: a
        // page shorter than the size asked for is no sign that the list has ended.
        if (std::optional<ReactionModel> person = ReactionModel::fromJSON(reaction))
            people.push_back(std::move(*person));
    }
    return people;
}

} // namespace

ZRReactionsAPIFactory& ZRReactionsAPIFactory::shared() {
    // The version-2 client delivers its callbacks one at a time on the main thread already.
    static ZRReactionsAPIFactory* factory =
        new ZRReactionsAPIFactory(APIClientV2::shared(), SessionCache::sharedInstance());
    return *factory;
}

ZRReactionsAPIFactory::ZRReactionsAPIFactory(std::shared_ptr<ZRAPIClientProtocol> apiClient,
                                             SessionCache& session)
    : apiClient(std::move(apiClient)), session_(session) {}

std::optional<QString> ZRReactionsAPIFactory::path(ZRReactionType type, qint64 contentItemId) {
    const std::optional<QString> word = pathWord(type);
    if (!word)
        return std::nullopt;
    // A like on item 42 gives "contents/42/reactions/like".
    return u"contents/"_qs + QString::number(contentItemId) + u"/reactions/"_qs + *word;
}

std::optional<ZRReactionsAPIFactory::Target>
ZRReactionsAPIFactory::targetOf(ZRReactionType type, qint64 contentItemId,
                                const Endpoint::Failed& failed) const {
    // The checks run one after the other and stop at the first that fails, so `failed` is called
    // at most once.
    const std::optional<QString> requestPath = path(type, contentItemId);
    if (!requestPath) {
        failed(ZRAPIError::incorrectRequestError());
        return std::nullopt;
    }
    const std::optional<QString> programId = Endpoint::currentProgramId(session_, failed);
    if (!programId)
        return std::nullopt;
    return Target{*requestPath, *programId};
}

void ZRReactionsAPIFactory::addReaction(ZRReactionType type, qint64 contentItemId,
                                        ReactionCompletion completion) {
    changeReaction(true, type, contentItemId, std::move(completion));
}

void ZRReactionsAPIFactory::removeReaction(ZRReactionType type, qint64 contentItemId,
                                           ReactionCompletion completion) {
    changeReaction(false, type, contentItemId, std::move(completion));
}

void ZRReactionsAPIFactory::changeReaction(bool adding, ZRReactionType type, qint64 contentItemId,
                                           ReactionCompletion completion) {
    // The answer's body is not read: any answer is the change accepted, any failure refused.
    const EndpointReply<std::monostate> reply = {[completion](const std::monostate&) {
                                                     // The completion defaults to null in the public
                                                     // methods, and calling an empty std::function
                                                     // throws.
                                                     if (completion)
                                                         completion(true);
                                                 },
                                                 [completion](const std::optional<ZRAPIError>&) {
                                                     if (completion)
                                                         completion(false);
                                                 }};
    const std::optional<Target> target = targetOf(type, contentItemId, reply.failed);
    // targetOf has already reported the failure; completing here too would answer the caller
    // twice.
    if (!target)
        return;
    // A failure needs no default error here, as the reply above turns it into false without
    // reading the error.
    Endpoint::send<std::monostate>(
        *apiClient, nullptr,
        {.method = adding ? u"POST"_qs : u"DELETE"_qs,
         .path = target->path,
         .parameters = net::RequestParameters{{u"program"_qs, target->programId}},
         .mapBody = [](const std::optional<QJsonValue>&) { return std::monostate(); },
         .defaultError = std::nullopt},
        reply);
}

void ZRReactionsAPIFactory::fetchReactions(ZRReactionType type, qint64 contentItemId, int pageSize,
                                           const std::optional<QString>& olderThanId,
                                           FetchCompletion completion) {
    using People = std::vector<ReactionModel>;
    // The completion is moved into the reply, so from here on the caller can be answered through
    // the reply alone.
    const EndpointReply<People> reply = resultReply<People>(std::move(completion));
    const std::optional<Target> target = targetOf(type, contentItemId, reply.failed);
    if (!target)
        return;
    net::RequestParameters parameters = {{u"program"_qs, target->programId},
                                         {u"page_size"_qs, pageSize}};
    // Without an id the parameter is left out rather than sent empty.
    if (olderThanId)
        parameters.append(u"older_than_id"_qs, *olderThanId);
    // FetchResult holds either people or an error, with no empty state, so a failure without an
    // error of its own is given the unknown one.
    Endpoint::send<People>(*apiClient, nullptr,
                           {.method = u"GET"_qs,
                            .path = target->path,
                            .parameters = parameters,
                            .mapBody = reactionsOf,
                            .defaultError = ZRAPIError::unknownError()},
                           reply);
}

} // namespace ferrolin
