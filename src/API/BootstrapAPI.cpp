#include "API/BootstrapAPI.h"

#include "API/APIClientV2.h"
#include "platform/foundation/Bundle.h"

namespace ferrolin {

BootstrapAPI& BootstrapAPI::shared() {
    static BootstrapAPI* api = new BootstrapAPI(APIClientV2::shared());
    return *api;
}

BootstrapAPI::BootstrapAPI(std::shared_ptr<ZRAPIClientProtocol> apiClient)
    : apiClient_(std::move(apiClient)) {}

void BootstrapAPI::detect(Completion completion) {
    const std::optional<QString> bundleIdentifier = foundation::Bundle::main().bundleIdentifier();
    if (!bundleIdentifier) {
        completion(std::nullopt, ZRAPIError::incorrectRequestError());
        return;
    }
    const net::RequestParameters parameters = {{u"app_identifier"_qs, *bundleIdentifier},
                                               {u"platform"_qs, u"ios"_qs}};
    apiClient_->get(
        u"bootstrap/detect"_qs, ZRAPIClientProtocol::Parameters(parameters),
        [completion](const std::optional<QJsonValue>& body) {
            const std::optional<BootstrapModel> model =
                body && body->isObject() ? BootstrapModel::fromJSON(body->toObject())
                                         : std::nullopt;
            if (model)
                completion(model, std::nullopt);
            else
                completion(std::nullopt, ZRAPIError::incorrectResponseError());
        },
        [completion](const std::optional<ZRAPIError>& error) {
            completion(std::nullopt, error ? *error : ZRAPIError::incorrectResponseError());
        });
}

} // namespace ferrolin
