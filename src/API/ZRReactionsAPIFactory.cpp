#include "API/ZRReactionsAPIFactory.h"

#include "API/APIClientV2.h"
#include "Lib/SessionCache.h"
#include "Models/JSONMapping.h"

namespace ferrolin {

namespace {

ZRReactionsAPIFactory::FetchResult reactionsOf(const std::optional<QJsonValue>& body) {
    const std::optional<std::vector<QJsonObject>> reactions =
        body && body->isObject() ? JSONMapping::objectArray(body->toObject(), u"reactions"_qs)
                                 : std::nullopt;
    if (!reactions)
        return ZRAPIError::incorrectResponseError();
    std::vector<ReactionModel> people;
    for (const QJsonObject& reaction : *reactions) {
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
    return u"contents/"_qs + QString::number(contentItemId) + u"/reactions/"_qs + *word;
}

std::optional<QString> ZRReactionsAPIFactory::programIdString() const {
    return session_.programIdString();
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
    const std::optional<QString> requestPath = path(type, contentItemId);
    const std::optional<QString> programId = programIdString();
    if (!requestPath || !programId) {
        if (completion)
            completion(false);
        return;
    }
    const net::RequestParameters parameters = {{u"program"_qs, *programId}};
    auto accepted = [completion](const std::optional<QJsonValue>&) {
        if (completion)
            completion(true);
    };
    auto refused = [completion](const std::optional<ZRAPIError>&) {
        if (completion)
            completion(false);
    };
    if (adding)
        apiClient->post(*requestPath, ZRAPIClientProtocol::Parameters(parameters), accepted,
                        refused);
    else
        apiClient->delete_(*requestPath, ZRAPIClientProtocol::Parameters(parameters), accepted,
                           refused);
}

void ZRReactionsAPIFactory::fetchReactions(ZRReactionType type, qint64 contentItemId, int pageSize,
                                           const std::optional<QString>& olderThanId,
                                           FetchCompletion completion) {
    const std::optional<QString> requestPath = path(type, contentItemId);
    const std::optional<QString> programId = programIdString();
    if (!requestPath || !programId) {
        if (completion)
            completion(ZRAPIError::incorrectRequestError());
        return;
    }
    net::RequestParameters parameters = {{u"program"_qs, *programId}, {u"page_size"_qs, pageSize}};
    if (olderThanId)
        parameters.append(u"older_than_id"_qs, *olderThanId);
    apiClient->get(
        *requestPath, ZRAPIClientProtocol::Parameters(parameters),
        [completion](const std::optional<QJsonValue>& body) {
            if (completion)
                completion(reactionsOf(body));
        },
        [completion](const std::optional<ZRAPIError>& error) {
            if (completion)
                completion(error ? *error : ZRAPIError::unknownError());
        });
}

} // namespace ferrolin
