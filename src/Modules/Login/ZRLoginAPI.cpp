#include "Modules/Login/ZRLoginAPI.h"

#include "API/APIClientUnversioned.h"
#include "API/FailureOutcome.h"

namespace ferrolin {

ZRLoginAPI::ZRLoginAPI(std::shared_ptr<ZRAPIClientProtocol> apiclient)
    : apiclient(apiclient ? std::move(apiclient) : APIClientUnversioned::shared()) {}

void ZRLoginAPI::submit(const QString& method, const QString& path,
                        const net::RequestParameters& parameters, Completion completion) {
    apiclient->perform(
        method.toUpper(), path, ZRAPIClientProtocol::Parameters(parameters),
        [completion](const std::optional<QJsonValue>& body) {
            if (body && body->isObject())
                completion(ZRLoginSuccessResponse(body->toObject()));
            else
                completion(std::monostate());
        },
        failureOutcome(completion));
}

} // namespace ferrolin
