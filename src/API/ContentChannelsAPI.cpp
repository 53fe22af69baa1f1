/*
 * Fetches the program's content channels into local storage and follows or unfollows one of them.
 * Both requests need a current program, and their body mappers do the storing, so the completion
 * hears of success only after the storage has been updated. Callers get no channels from here,
 * just an error or none, and read the list from Storage.
 */
#include "API/ContentChannelsAPI.h"

#include "API/APIClientV2.h"
#include "API/Endpoint.h"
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
    : apiClient(std::move(apiClient)), session_(session) {}

void ContentChannelsAPI::fetchChannels(Completion completion) {
    const EndpointReply<std::monostate> reply = errorReply<std::monostate>(std::move(completion));
    // currentProgramId is handed the failure handler, so an empty result just ends the call here
    // without a second report.
    const std::optional<QString> programId = Endpoint::currentProgramId(session_, reply.failed);
    if (!programId)
        return;
    if (!session_.hasPersistedSession()) {
        reply.failed(ZRAPIError::incorrectRequestError());
        return;
    }
    const QString width = QString::number(ui::Screen::current().nativeWidth);
    // The mapper uses this, so the request is bound to context_. Its std::monostate result stands
    // for "done", as the data goes to Storage and not to the caller.
    Endpoint::send<std::monostate>(
        *apiClient, &context_,
        {.method = u"GET"_qs,
         .path = u"content_channels"_qs,
         .parameters = net::RequestParameters{{u"program_id"_qs, *programId}, {u"width"_qs, width}},
         .mapBody =
             [this](const std::optional<QJsonValue>& body) {
                 saveChannelList(body);
                 return std::monostate();
             },
         .defaultError = ZRAPIError()},
        reply);
}

void ContentChannelsAPI::saveChannelList(const std::optional<QJsonValue>& body) {
    if (!body)
        throw coding::DecodingError(coding::DecodingError::Kind::valueNotFound, {},
                                    u"The channel list answer has no body."_qs);
    // The whole list is decoded before storage is touched, so an answer that does not decode
    // leaves the stored channels as they were.
    const ChannelsListDecodable list = ZRJSONDecoder().decode<ChannelsListDecodable>(*body);
    Storage::shared().storeChannels(list.items);
}

// Needs a current program but, unlike fetchChannels, does not ask for a persisted session. The
// flag picks the last path segment, "follow" or "unfollow".
void ContentChannelsAPI::setFollowing(const QString& channelId, bool following,
                                      Completion completion) {
    const EndpointReply<std::monostate> reply = errorReply<std::monostate>(std::move(completion));
    const std::optional<QString> programId = Endpoint::currentProgramId(session_, reply.failed);
    if (!programId)
        return;
    Endpoint::send<std::monostate>(
        *apiClient, &context_,
        {.method = u"PUT"_qs,
         .path =
             u"content_channels/"_qs + channelId + (following ? u"/follow"_qs : u"/unfollow"_qs),
         .parameters = net::RequestParameters{{u"program_id"_qs, *programId}},
         .mapBody = storeFollowedChannel,
         .defaultError = ZRAPIError::unknownError()},
        reply);
}

// Updates the stored channel from the service's answer, not from the requested state, so storage
// shows what the service reports.
std::monostate ContentChannelsAPI::storeFollowedChannel(const std::optional<QJsonValue>& body) {
    try {
        // Thrown inside the outer try on purpose: a missing body ends up as the same
        // incorrect-response error as one that does not decode.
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
        // Storage errors rethrown above arrive here too, so callers see one kind of error whether
        // reading or storing failed.
        throw ZRAPIError::incorrectResponseError();
    }
    // Also reached when the channel was not in storage.
    return std::monostate();
}

} // namespace ferrolin
