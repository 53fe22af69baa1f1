#include "API/ContentChannelsAPI.h"

#include "API/APIClientV2.h"
#include "API/ZRJSONDecoder.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Lib/StorageError.h"
#include "Models/ChannelsListDecodable.h"
#include "Models/FollowChannelDecodable.h"
#include "platform/ui/Screen.h"

namespace ferrolin {

ContentChannelsAPI& ContentChannelsAPI::shared() {
    static ContentChannelsAPI* api =
        new ContentChannelsAPI(APIClientV2::shared(), SessionCache::sharedInstance());
    return *api;
}

ContentChannelsAPI::ContentChannelsAPI(std::shared_ptr<ZRAPIClientProtocol> apiClient,
                                       SessionCache& session)
    : apiClient(std::move(apiClient)), session_(session),
      self_(std::make_shared<ContentChannelsAPI*>(this)) {}

std::optional<QString> ContentChannelsAPI::programIdString() const {
    return session_.programIdString();
}

void ContentChannelsAPI::fetchChannels(Completion completion) {
    const std::optional<QString> programId = programIdString();
    if (!programId || !session_.hasPersistedSession()) {
        if (completion)
            completion(ZRAPIError::incorrectRequestError());
        return;
    }
    const QString width = QString::number(ui::Screen::current().nativeWidth);
    const net::RequestParameters parameters = {{u"program_id"_qs, *programId},
                                               {u"width"_qs, width}};
    const std::weak_ptr<ContentChannelsAPI*> client = self_;
    apiClient->get(
        u"content_channels"_qs, ZRAPIClientProtocol::Parameters(parameters),
        [client, completion](const std::optional<QJsonValue>& body) {
            std::optional<ZRAPIError> error;
            if (const std::shared_ptr<ContentChannelsAPI*> alive = client.lock()) {
                try {
                    (*alive)->saveChannelList(body);
                } catch (const coding::DecodingError&) {
                    error = ZRAPIError::incorrectResponseError();
                } catch (const std::exception& failure) {
                    error = ZRAPIError(QString::fromUtf8(failure.what()));
                }
            }
            if (completion)
                completion(error);
        },
        [completion](const std::optional<ZRAPIError>& error) {
            if (completion)
                completion(error ? *error : ZRAPIError());
        });
}

void ContentChannelsAPI::saveChannelList(const std::optional<QJsonValue>& body) {
    if (!body)
        throw coding::DecodingError(coding::DecodingError::Kind::valueNotFound, {},
                                    u"The channel list answer has no body."_qs);
    const ChannelsListDecodable list = ZRJSONDecoder().decode<ChannelsListDecodable>(*body);
    Storage::shared().storeChannels(list.items);
}

void ContentChannelsAPI::setFollowing(const QString& channelId, bool following,
                                      Completion completion) {
    const std::optional<QString> programId = programIdString();
    if (!programId) {
        if (completion)
            completion(ZRAPIError::incorrectRequestError());
        return;
    }
    const QString path =
        u"content_channels/"_qs + channelId + (following ? u"/follow"_qs : u"/unfollow"_qs);
    const net::RequestParameters parameters = {{u"program_id"_qs, *programId}};
    apiClient->put(
        path, ZRAPIClientProtocol::Parameters(parameters),
        [completion](const std::optional<QJsonValue>& body) {
            storeFollowedChannel(body, completion);
        },
        [completion](const std::optional<ZRAPIError>& error) {
            if (completion)
                completion(error ? *error : ZRAPIError::unknownError());
        });
}

void ContentChannelsAPI::storeFollowedChannel(const std::optional<QJsonValue>& body,
                                              const Completion& completion) {
    std::optional<ZRAPIError> error;
    try {
        if (!body)
            throw coding::DecodingError(coding::DecodingError::Kind::valueNotFound, {},
                                        u"The follow answer has no body."_qs);
        const FollowChannelDecodable answer = ZRJSONDecoder().decode<FollowChannelDecodable>(*body);
        try {
            Storage::shared().updateChannel(answer.channel);
        } catch (const StorageError& notStored) {
            // Accepted by the service for a channel this device does not list: nothing to
            // update, and still a success.
            if (notStored.kind() != StorageError::Kind::channelIdNotFound)
                throw;
        }
    } catch (const std::exception&) {
        error = ZRAPIError::incorrectResponseError();
    }
    if (completion)
        completion(error);
}

} // namespace ferrolin
