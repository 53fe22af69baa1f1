#include "API/DiscoveryAPI.h"

namespace ferrolin {

DiscoveryAPI::DiscoveryAPI(std::shared_ptr<ZRAPIClientProtocol> apiClient)
    : apiClient(std::move(apiClient)) {}

void DiscoveryAPI::discover(Completion completion) {
    apiClient->get(
        u"discovery"_qs, std::nullopt,
        [completion](const std::optional<QJsonValue>& body) {
            std::shared_ptr<ZRLoginFlow> flow =
                body && body->isObject() ? ZRLoginFlow::fromJSON(body->toObject()) : nullptr;
            if (flow)
                completion(std::move(flow));
            else
                completion(ZRAPIError::incorrectResponseError());
        },
        [completion](const std::optional<ZRAPIError>& error) {
            completion(error ? *error : ZRAPIError::incorrectResponseError());
        });
}

async::Promise<std::shared_ptr<ZRLoginFlow>> DiscoveryAPI::discover() {
    using Flow = std::shared_ptr<ZRLoginFlow>;
    return async::Promise<Flow>([this](async::Resolver<Flow> resolver) {
        discover([resolver](const Result& result) mutable {
            if (const auto* flow = std::get_if<Flow>(&result))
                resolver.fulfill(*flow);
            else
                resolver.reject(std::get<ZRAPIError>(result));
        });
    });
}

} // namespace ferrolin
