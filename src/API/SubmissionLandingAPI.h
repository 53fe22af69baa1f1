// The client of the submit tab's landing on the version-2 service client: GET
// "profiles/<member>/submission_stats" and GET "submissions/summary", both with the current
// program's "program_id".
//
// It keeps nothing between calls and nothing of an answer: two calls send two requests, and a
// request holds only its completion, so the client may go before the answer comes. Without a
// current program (or, for the figures, without the signed-in profile) a call fails before it
// returns with "Unexpected API Request Parameters" and sends nothing. Otherwise the completion
// runs on the main queue: an answer without a body is "Unexpected API Response Type", one that
// does not read (no JSON object among them) an error titled with the reading error's
// description.
#pragma once

#include "API/SubmissionLandingApiProtocol.h"
#include "API/ZRAPIClientProtocol.h"

#include <memory>

namespace ferrolin {

class SessionCache;

class SubmissionLandingAPI : public SubmissionLandingApiProtocol {
public:
    SubmissionLandingAPI(std::shared_ptr<ZRAPIClientProtocol> client, SessionCache& session);

    void getStatistics(StatisticsCompletion completion) override;
    void getSummary(SummaryCompletion completion) override;

private:
    std::shared_ptr<ZRAPIClientProtocol> client_;
    SessionCache& session_;
};

} // namespace ferrolin
