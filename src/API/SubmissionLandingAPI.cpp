#include "API/SubmissionLandingAPI.h"

#include "API/Endpoint.h"
#include "Lib/SessionCache.h"
#include "platform/foundation/DispatchQueue.h"

namespace ferrolin {

namespace {

net::RequestParameters programParameters(const Program& program) {
    return {{u"program_id"_qs, program.programId}};
}

using Body = std::optional<QJsonValue>;

/// The reply of a request whose body is read as `Reply` on the global queue: a summary lists up
/// to a thousand posts of each state, each read whole and written out again as its own JSON,
/// which would hold the main thread for a long while. `reply` still runs on the main queue.
template <class Reply> EndpointReply<Body> readInBackground(EndpointReply<Reply> reply) {
    return {[reply](const Body& body) {
                foundation::DispatchQueue::global().async([reply, body] {
                    std::optional<Reply> value;
                    std::optional<ZRAPIError> error;
                    try {
                        value.emplace(Endpoint::decodedObject<Reply>(body));
                    } catch (const std::exception& refused) {
                        error = Endpoint::errorOf(refused);
                    }
                    foundation::DispatchQueue::main().async(
                        [reply, value = std::move(value), error = std::move(error)] {
                            if (value)
                                reply.answered(*value);
                            else
                                reply.failed(error);
                        });
                });
            },
            reply.failed};
}

} // namespace

SubmissionLandingAPI::SubmissionLandingAPI(std::shared_ptr<ZRAPIClientProtocol> client,
                                           SessionCache& session)
    : client_(std::move(client)), session_(session) {}

void SubmissionLandingAPI::getStatistics(StatisticsCompletion completion) {
    const EndpointReply<SubmissionStatistics> reply =
        pairReply<SubmissionStatistics>(std::move(completion));
    const std::optional<Program>& program = session_.program();
    const std::optional<ProfileModel>& profile = session_.profile();
    if (!program || !profile) {
        reply.failed(ZRAPIError::incorrectRequestError());
        return;
    }
    Endpoint::send<SubmissionStatistics>(
        *client_, nullptr,
        {.method = u"GET"_qs,
         .path = u"profiles/"_qs + QString::number(profile->userId) + u"/submission_stats"_qs,
         .parameters = programParameters(*program),
         .mapBody = &Endpoint::decodedObject<SubmissionStatistics>,
         .defaultError = ZRAPIError()},
        reply);
}

void SubmissionLandingAPI::getSummary(SummaryCompletion completion) {
    const EndpointReply<SubmissionSummary> reply =
        pairReply<SubmissionSummary>(std::move(completion));
    const std::optional<Program>& program = session_.program();
    if (!program) {
        reply.failed(ZRAPIError::incorrectRequestError());
        return;
    }
    Endpoint::send<Body>(*client_, nullptr,
                         {.method = u"GET"_qs,
                          .path = u"submissions/summary"_qs,
                          .parameters = programParameters(*program),
                          .mapBody = [](const Body& body) { return body; },
                          .defaultError = ZRAPIError()},
                         readInBackground(reply));
}

} // namespace ferrolin
