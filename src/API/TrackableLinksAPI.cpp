#include "API/TrackableLinksAPI.h"

#include "Lib/SessionCache.h"
#include "Models/ZRFeedContentItem.h"

namespace ferrolin {

TrackableLinksAPI::TrackableLinksAPI(std::shared_ptr<ZRAPIClientProtocol> client)
    : TrackableLinksAPI(std::move(client), SessionCache::sharedInstance()) {}

TrackableLinksAPI::TrackableLinksAPI(std::shared_ptr<ZRAPIClientProtocol> client,
                                     SessionCache& session)
    : client(std::move(client)), session_(session) {}

void TrackableLinksAPI::createTrackableLink(const ZRFeedContentItem& item, Completion completion) {
    const QString path = u"contents/"_qs + QString::number(item.Id) + u"/trackable_links"_qs;
    const std::optional<QString> programId = session_.programIdString();
    if (!programId) {
        completion(ZRAPIError::incorrectRequestError());
        return;
    }
    const net::RequestParameters parameters = {{u"program"_qs, *programId}};
    client->post(
        path, ZRAPIClientProtocol::Parameters(parameters),
        [completion](const std::optional<QJsonValue>& body) {
            std::optional<TrackableLink> link =
                body && body->isObject() ? TrackableLink::fromJSON(body->toObject()) : std::nullopt;
            if (link)
                completion(std::move(*link));
            else
                completion(ZRAPIError::incorrectResponseError());
        },
        [completion](const std::optional<ZRAPIError>& error) {
            completion(error ? *error : ZRAPIError::incorrectResponseError());
        });
}

} // namespace ferrolin
