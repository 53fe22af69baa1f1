/*
 * Fetches login flows and confirms e-mail addresses through the API client, turning JSON answers
 * into models or errors. Both flow calls meet in getFlow; the two calls that take a link token
 * first pass it through pathSegment and send nothing without a segment. Outcomes decided before a
 * request is sent are queued on the main queue, so those completions never run inside the caller's
 * own call.
 */
#include "Modules/Login/AuthenticationsAPI.h"

#include "API/FailureOutcome.h"
#include "Extensions/AppLog.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/PercentEncoding.h"

#include <algorithm>

namespace ferrolin {

namespace {

ZRAPIClientProtocol::Parameters authenticationsParameters(qint64 programId) {
    return net::RequestParameters{{u"program_id"_qs, programId}};
}

} // namespace

AuthenticationsAPI::AuthenticationsAPI(std::shared_ptr<ZRAPIClientProtocol> apiClient)
    : apiClient(std::move(apiClient)) {}

std::optional<QString> AuthenticationsAPI::pathSegment(const QString& token) {
    static const QString unreserved =
        u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~"_qs;
    // all_of is true for an empty range, so this one test refuses both "" and ".."; a token such
    // as "a..b" passes, and "a/b" goes on to become "a%2Fb".
    if (std::all_of(token.begin(), token.end(), [](QChar c) { return c == u'.'; })) {
        qCWarning(appLog, "A link token that is empty or only dots was refused");
        return std::nullopt;
    }
    // A lone surrogate has no UTF-8 form; such a token names nothing.
    return foundation::PercentEncoding::adding(token, unreserved);
}

void AuthenticationsAPI::getLoginFlow(qint64 programId, FlowCompletion completion) {
    getFlow(u"authentications"_qs, programId, false, std::move(completion));
}

void AuthenticationsAPI::getPasswordResetFlow(qint64 programId, const QString& token,
                                              FlowCompletion completion) {
    const std::optional<QString> segment = pathSegment(token);
    if (!segment) {
        // As a failed request would: later, on the main queue.
        foundation::DispatchQueue::main().async(
            [completion] { completion(ZRAPIError::incorrectRequestError()); });
        return;
    }
    getFlow(u"authentications/password_resets/"_qs + *segment, programId, true,
            std::move(completion));
}

void AuthenticationsAPI::getFlow(const QString& path, qint64 programId, bool addsCanvas,
                                 FlowCompletion completion) {
    if (!apiClient) {
        foundation::DispatchQueue::main().async([completion] { completion(std::monostate()); });
        return;
    }
    apiClient->get(
        path, authenticationsParameters(programId),
        [completion, addsCanvas](const std::optional<QJsonValue>& body) {
            // An absent body, an array or a bare value is no flow; the completion gets the empty
            // result, not an error.
            if (!body || !body->isObject()) {
                completion(std::monostate());
                return;
            }
            QJsonObject json = body->toObject();
            // Added before parsing, so that a reset answer without a canvas reaches the parser
            // with an empty one; a canvas that did arrive is left untouched, even if it is null.
            if (addsCanvas && !json.contains(u"canvas"_qs))
                json.insert(u"canvas"_qs, QJsonObject());
            std::shared_ptr<ZRLoginFlow> flow = ZRLoginFlow::fromJSON(json);
            if (flow)
                completion(std::move(flow));
            else
                completion(std::monostate());
        },
        failureOutcome(completion));
}

void AuthenticationsAPI::confirmEmail(qint64 programId, const QString& token,
                                      ConfirmCompletion completion) {
    const std::optional<QString> segment = pathSegment(token);
    if (!segment || !apiClient) {
        // A bad token takes precedence: without a segment the error is set even if the client is
        // missing too, while a good token with no client reports neither a response nor an error.
        const std::optional<ZRAPIError> error =
            segment ? std::nullopt : std::optional(ZRAPIError::incorrectRequestError());
        foundation::DispatchQueue::main().async(
            [completion, error] { completion(std::nullopt, error); });
        return;
    }
    apiClient->put(
        u"authentications/email_confirmations/"_qs + *segment, authenticationsParameters(programId),
        [completion](const std::optional<QJsonValue>& body) {
            // Unlike a flow, an answer of the wrong shape is reported as an error here.
            if (body && body->isObject())
                completion(ZRLoginSuccessResponse(body->toObject()), std::nullopt);
            else
                completion(std::nullopt, ZRAPIError::incorrectResponseError());
        },
        [completion](const std::optional<ZRAPIError>& error) { completion(std::nullopt, error); });
}

} // namespace ferrolin
