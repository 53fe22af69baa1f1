// The logic behind the submit tab's landing: what the statistics panel and the post lists show
// before anything has answered, and on each load the member's figures and own posts fetched
// at once and handed to the screen as whole new values.
//
// On the way, each state's posts of the summary are stored as the first page of that state's
// summary feed, so that "See All" opens on them, before the lists show; a failure of the store
// is dropped, and a failed summary stores nothing. The records are made off the main thread (a
// state may list a thousand posts), so a summary shows a moment after its answer came. Answers that
// come after the screen has gone are still stored and shown nowhere: the requests keep the
// controller until they have answered.
//
// Main thread only. Overlapping loads are not guarded: whichever answer comes last is shown.
#pragma once

#include "API/SubmissionLandingApiProtocol.h"
#include "Controllers/Submission/SubmissionLandingViewProtocol.h"
#include "Models/FeedItemObject.h"
#include "Models/SubmissionSummaryContentState.h"

#include <memory>
#include <vector>

namespace ferrolin {

class SessionCache;
class StorageProtocol;

class SubmissionLandingController
    : public std::enable_shared_from_this<SubmissionLandingController> {
public:
    SubmissionLandingController(std::shared_ptr<SubmissionLandingApiProtocol> landingApi,
                                StorageProtocol& storage, SessionCache& session);

    const SubmissionLandingStatisticsViewModel& initialStatisticsViewModel() const {
        return initialStatisticsViewModel_;
    }
    const SubmissionLandingSummaryViewModel& initialSummaryViewModel() const {
        return initialSummaryViewModel_;
    }
    /// The screen, not owned; it clears itself here when it goes.
    SubmissionLandingViewProtocol* view() const { return view_; }
    void setView(SubmissionLandingViewProtocol* view) { view_ = view; }

    /// Asks for the figures and the summary, both at once.
    void load();

private:
    void statisticsDidLoad(const std::optional<SubmissionStatistics>& statistics,
                           const std::optional<ZRAPIError>& error);
    void summaryDidLoad(const std::optional<SubmissionSummary>& summary,
                        const std::optional<ZRAPIError>& error);
    /// The records of one state's posts, stored as that state's summary feed.
    struct StateRecords {
        SubmissionSummaryContentState state;
        std::vector<FeedItemObject> items;
    };
    /// The records of `summary`'s posts. Each post's decoded form goes once its record is made:
    /// the records and the landing's lists need only the post's JSON after that.
    static std::vector<StateRecords> recordsTakenFrom(SubmissionSummary& summary);
    void store(const std::vector<StateRecords>& records);
    void show(const std::optional<SubmissionSummary>& summary,
              const std::optional<ZRAPIError>& error);

    std::shared_ptr<SubmissionLandingApiProtocol> landingApi_;
    StorageProtocol& storage_;
    SessionCache& session_;
    const SubmissionLandingStatisticsViewModel initialStatisticsViewModel_;
    const SubmissionLandingSummaryViewModel initialSummaryViewModel_;
    SubmissionLandingViewProtocol* view_ = nullptr;
};

} // namespace ferrolin
