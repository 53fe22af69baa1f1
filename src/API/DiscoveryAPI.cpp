/*
 * Fetches the discovery flow through Endpoint and hands it on either to a callback or as a
 * promise. The promise form calls the callback form and sorts its variant: a flow fulfils, an
 * error rejects.
 */
#include "API/DiscoveryAPI.h"

#include "API/Endpoint.h"

namespace ferrolin {

DiscoveryAPI::DiscoveryAPI(std::shared_ptr<ZRAPIClientProtocol> apiClient)
    : apiClient(std::move(apiClient)) {}

void DiscoveryAPI::discover(Completion completion) {
    using Flow = std::shared_ptr<ZRLoginFlow>;
    Endpoint::send<Flow>(*apiClient, nullptr,
                         {.method = u"GET"_qs,
                          .path = u"discovery"_qs,
                          .parameters = std::nullopt,
                          .mapBody =
                              [](const std::optional<QJsonValue>& body) {
                                  Flow flow = ZRLoginFlow::fromJSON(Endpoint::bodyObject(body));
                                  // A null flow must not reach the completion as a success. The
                                  // throw is caught in Endpoint's mapping and comes out as the
                                  // failed reply.
                                  if (!flow)
                                      throw ZRAPIError::incorrectResponseError();
                                  return flow;
                              },
                          .defaultError = ZRAPIError::incorrectResponseError()},
                         resultReply<Flow>(std::move(completion)));
}

async::Promise<std::shared_ptr<ZRLoginFlow>> DiscoveryAPI::discover() {
    using Flow = std::shared_ptr<ZRLoginFlow>;
    return async::Promise<Flow>([this](async::Resolver<Flow> resolver) {
        // Mutable, since a lambda's captured copy is const otherwise and the resolver is settled
        // through it.
        discover([resolver](const Result& result) mutable {
            if (const auto* flow = std::get_if<Flow>(&result))
                resolver.fulfill(*flow);
            else
                resolver.reject(std::get<ZRAPIError>(result));
        });
    });
}

} // namespace ferrolin
