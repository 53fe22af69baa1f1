/*
 * Checks that there is a current program, posts for a link to one content item and maps the answer
 * to a link or an error through the endpoint helpers. The item and program are read while the call
 * runs, so neither is needed afterwards.
 */
#include "API/TrackableLinksAPI.h"

#include "API/Endpoint.h"

#include "Lib/SessionCache.h"
#include "Models/ZRFeedContentItem.h"

namespace ferrolin {

TrackableLinksAPI::TrackableLinksAPI(std::shared_ptr<ZRAPIClientProtocol> client)
    : TrackableLinksAPI(std::move(client), SessionCache::sharedInstance()) {}

// The parameter hides the member of the same name, and it is empty after the move: code added to
// this body must use this->client.
TrackableLinksAPI::TrackableLinksAPI(std::shared_ptr<ZRAPIClientProtocol> client,
                                     SessionCache& session)
    : client(std::move(client)), session_(session) {}

void TrackableLinksAPI::createTrackableLink(const ZRFeedContentItem& item, Completion completion) {
    const EndpointReply<TrackableLink> reply = resultReply<TrackableLink>(std::move(completion));
    // Reports a missing program through reply.failed itself, so the return below must not complete
    // again.
    const std::optional<QString> programId = Endpoint::currentProgramId(session_, reply.failed);
    if (!programId)
        return;
    Endpoint::send<TrackableLink>(
        *client, nullptr,
        {.method = u"POST"_qs,
         .path = u"contents/"_qs + QString::number(item.Id) + u"/trackable_links"_qs,
         .parameters = net::RequestParameters{{u"program"_qs, *programId}},
         .mapBody =
             [](const std::optional<QJsonValue>& body) {
                 // A readable object without a link is turned into an error by found, so success
                 // always carries a link.
                 return Endpoint::found(TrackableLink::fromJSON(Endpoint::bodyObject(body)));
             },
         .defaultError = ZRAPIError::incorrectResponseError()},
        reply);
}

} // namespace ferrolin
