/*
 * Forwards one login step to the API client and folds the result into a single outcome type: a
 * JSON object becomes a success response, other answers become the empty alternative, and failures
 * reach the same completion through failureOutcome.
 */
#include "Modules/Login/ZRLoginAPI.h"

#include "API/FailureOutcome.h"
#include "platform/foundation/DispatchQueue.h"

namespace ferrolin {

ZRLoginAPI::ZRLoginAPI(std::shared_ptr<ZRAPIClientProtocol> apiclient)
    : apiclient(std::move(apiclient)) {}

void ZRLoginAPI::submit(const QString& method, const QString& path,
                        const net::RequestParameters& parameters, Completion completion) {
    if (!apiclient) {
        // Queued so that the completion does not run inside submit.
        foundation::DispatchQueue::main().async([completion] { completion(std::monostate()); });
        return;
    }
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
