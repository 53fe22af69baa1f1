/*
 * Reads the current program and profile from the session, builds a GET from them and passes it to
 * the shared endpoint helpers with a function that turns the body into a model. Each completion is
 * wrapped in a reply first, so a precondition failure and a service answer leave by the same
 * route. The two calls share no state beyond the client and session.
 */
#include "API/SubmissionLandingAPI.h"

#include "API/Endpoint.h"
#include "Lib/SessionCache.h"

namespace ferrolin {

namespace {

// Copies the id out of the session's program, so the request does not refer back to the session.
net::RequestParameters programParameters(const Program& program) {
    return {{u"program_id"_qs, program.programId}};
}

} // namespace

// The session is not owned and must outlive this object.
SubmissionLandingAPI::SubmissionLandingAPI(std::shared_ptr<ZRAPIClientProtocol> client,
                                           SessionCache& session)
    : client_(std::move(client)), session_(session) {}

void SubmissionLandingAPI::getStatistics(StatisticsCompletion completion) {
    const EndpointReply<SubmissionStatistics> reply =
        pairReply<SubmissionStatistics>(std::move(completion));
    // These are references into the session, used only until the request is built; both are tested
    // before either is dereferenced.
    const std::optional<Program>& program = session_.program();
    const std::optional<ProfileModel>& profile = session_.profile();
    if (!program || !profile) {
        reply.failed(ZRAPIError::incorrectRequestError());
        return;
    }
    // The profile's id is part of the path: member 42 asks for "profiles/42/submission_stats".
    Endpoint::send<SubmissionStatistics>(
        *client_, nullptr,
        {.method = u"GET"_qs,
         .path = u"profiles/"_qs + QString::number(profile->userId) + u"/submission_stats"_qs,
         .parameters = programParameters(*program),
         .mapBody = &Endpoint::decoded<SubmissionStatistics>,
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
    // A summary lists up to a thousand posts of each state, each read whole.
    Endpoint::sendReadingInBackground<SubmissionSummary>(
        *client_, nullptr,
        {.method = u"GET"_qs,
         .path = u"submissions/summary"_qs,
         .parameters = programParameters(*program),
         .mapBody =
             [](std::optional<QJsonValue> body) {
                 // The body is moved, not copied, from the answer to the object and on to the
                 // summary, which matters for an answer of this size.
                 QJsonObject object = Endpoint::decodedObjectOf(std::move(body));
                 return SubmissionSummary::takenFrom(std::move(object), ZRJSONDecoder());
             },
         .defaultError = ZRAPIError()},
        reply);
}

} // namespace ferrolin
