/*
 * Sends the app's bundle identifier to the service and turns the answer into a BootstrapModel. The
 * identifier is checked first, then one request goes out through Endpoint; nothing is stored, so
 * each call asks the service anew.
 */
#include "API/BootstrapAPI.h"

#include "API/APIClientV2.h"
#include "API/Endpoint.h"
#include "platform/foundation/Bundle.h"

namespace ferrolin {

BootstrapAPI& BootstrapAPI::shared() {
    // Allocated and deliberately not deleted, so no destructor runs at process exit while other
    // code might still use the reference.
    static BootstrapAPI* api = new BootstrapAPI(APIClientV2::shared());
    return *api;
}

BootstrapAPI::BootstrapAPI(std::shared_ptr<ZRAPIClientProtocol> apiClient)
    : apiClient_(std::move(apiClient)) {}

void BootstrapAPI::detect(Completion completion) {
    const EndpointReply<BootstrapModel> reply = pairReply<BootstrapModel>(std::move(completion));
    const std::optional<QString> bundleIdentifier = foundation::Bundle::main().bundleIdentifier();
    if (!bundleIdentifier) {
        reply.failed(ZRAPIError::incorrectRequestError());
        return;
    }
    Endpoint::send<BootstrapModel>(
        *apiClient_, nullptr,
        {.method = u"GET"_qs,
         .path = u"bootstrap/detect"_qs,
         .parameters = net::RequestParameters{{u"app_identifier"_qs, *bundleIdentifier},
                                              {u"platform"_qs, u"ios"_qs}},
         .mapBody =
             [](const std::optional<QJsonValue>& body) {
                 // The body is first required to be an object, then read by fromJSON, and found
                 // deals with a model that is missing. The lambda captures nothing, which is why
                 // the request can go without a context.
                 return Endpoint::found(BootstrapModel::fromJSON(Endpoint::bodyObject(body)));
             },
         .defaultError = ZRAPIError::incorrectResponseError()},
        reply);
}

} // namespace ferrolin
