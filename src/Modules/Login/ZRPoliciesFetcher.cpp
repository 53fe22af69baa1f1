/*
 * Turns the answer of one GET request into a single completion value, so callers handle decoded
 * policies and errors in one callback.
 */
#include "Modules/Login/ZRPoliciesFetcher.h"

#include "API/FailureOutcome.h"

namespace ferrolin {

ZRPoliciesFetcher::ZRPoliciesFetcher(std::shared_ptr<ZRAPIClientProtocol> client)
    : client(std::move(client)) {}

void ZRPoliciesFetcher::fetchPolicies(const QString& program, Completion completion) {
    client->get(
        u"programs/"_qs + program + u"/policies"_qs, std::nullopt,
        [completion](const std::optional<QJsonValue>& body) {
            // A missing body, a body that is not an object and an object that PoliciesModel
            // rejects all end as nullopt here, and so as the same incorrect-response error.
            std::optional<PoliciesModel> model =
                body && body->isObject() ? PoliciesModel::fromJSON(body->toObject()) : std::nullopt;
            if (model)
                completion(std::move(*model));
            else
                completion(ZRAPIError::incorrectResponseError());
        },
        failureOutcome(completion));
}

} // namespace ferrolin
