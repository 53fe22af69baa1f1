/*
 * Fetches two independent answers and passes them to the view. Statistics go straight there, while
 * a summary passes from the main queue to the global queue, where records are made, and back to be
 * stored and then shown. The program's id is noted before that trip and compared after it, so
 * records made for one program are not filed under another. A failed summary skips the trip and is
 * shown at once with its error.
 */
#include "Controllers/Submission/SubmissionLandingController.h"

#include "Extensions/AppLog.h"
#include "Lib/SessionCache.h"
#include "Lib/StorageProtocol.h"
#include "Models/SubmissionSummaryFeedSource.h"
#include "platform/foundation/DispatchQueue.h"

#include <QScopeGuard>

namespace ferrolin {

namespace {

// Having no program is a value of its own: two absent programs compare equal, and an absent one
// differs from any id. Comparing ids also lets a program whose other data was refreshed count as
// the same.
std::optional<qint64> programIdOf(const std::optional<Program>& program) {
    return program ? std::optional(program->programId) : std::nullopt;
}

} // namespace

SubmissionLandingController::SubmissionLandingController(
    std::shared_ptr<SubmissionLandingApiProtocol> landingApi, StorageProtocol& storage,
    SessionCache& session)
    : landingApi_(std::move(landingApi)), storage_(storage), session_(session) {}

void SubmissionLandingController::load() {
    // The callbacks own the controller until they are released. shared_from_this needs the
    // controller to be held by a shared_ptr already, so load cannot be called from the constructor
    // or on a stack object.
    const std::shared_ptr<SubmissionLandingController> self = shared_from_this();
    landingApi_->getStatistics([self](const std::optional<SubmissionStatistics>& statistics,
                                      const std::optional<ZRAPIError>& error) {
        self->statisticsDidLoad(statistics, error);
    });
    landingApi_->getSummary(
        [self](const std::optional<SubmissionSummary>& summary,
               const std::optional<ZRAPIError>& error) { self->summaryDidLoad(summary, error); });
}

void SubmissionLandingController::statisticsDidLoad(
    const std::optional<SubmissionStatistics>& statistics, const std::optional<ZRAPIError>& error) {
    // The view may have cleared itself while the request was running; the answer is then dropped.
    if (view_)
        view_->showStatistics(SubmissionLandingStatisticsViewModel(statistics, error));
}

void SubmissionLandingController::summaryDidLoad(const std::optional<SubmissionSummary>& summary,
                                                 const std::optional<ZRAPIError>& error) {
    if (!summary) {
        show(summary, error);
        return;
    }
    // Each state may list a thousand posts: their records are made on the global queue, and
    // stored and shown back on the main queue, where the store and the screen are. A landing
    // gone meanwhile (a sign-out replaces the whole root) or a program switched stores nothing.
    const std::weak_ptr<SubmissionLandingController> weakSelf = weak_from_this();
    // Read here on the main queue, not in the background block, and checked again on return: with
    // id 7 now and 9 later, nothing is stored or shown.
    const std::optional<qint64> programId = programIdOf(session_.program());
    // The block is mutable because making the records changes the summary and the summary is then
    // moved onward. It holds the controller weakly, so the background work does not prolong its
    // life.
    foundation::DispatchQueue::global().async([weakSelf, programId,
                                               summary = std::optional(summary), error]() mutable {
        // Shared and const, so that the records pass between the queues without the vectors being
        // copied.
        auto records =
            std::make_shared<const std::vector<StateRecords>>(recordsTakenFrom(*summary));
        foundation::DispatchQueue::main().async(
            [weakSelf, programId, summary = std::move(summary), error, records]() mutable {
                // Freeing the summary's thousands of posts takes long too: it goes back to the
                // global queue. The records stay here: once stored, they are the store's handles.
                const auto release = qScopeGuard([&] {
                    // The guard runs on each way out, the early return included, and after show
                    // has finished reading the summary.
                    foundation::DispatchQueue::global().async([summary = std::move(summary)] {});
                });
                const std::shared_ptr<SubmissionLandingController> self = weakSelf.lock();
                if (!self || programIdOf(self->session_.program()) != programId)
                    return;
                self->store(*records);
                self->show(summary, error);
            });
    });
}

void SubmissionLandingController::show(const std::optional<SubmissionSummary>& summary,
                                       const std::optional<ZRAPIError>& error) {
    // The view gets a reference to this local value, so a view that needs it after the call has to
    // copy it.
    const SubmissionLandingSummaryViewModel viewModel(summary);
    if (view_)
        view_->showSummary(viewModel, error);
}

std::vector<SubmissionLandingController::StateRecords>
SubmissionLandingController::recordsTakenFrom(SubmissionSummary& summary) {
    // Pointers, because the loop below changes the summary's own items. An empty list still gives
    // an entry: with three pending posts and nothing else, the result has four entries of 0, 3, 0
    // and 0 records, and the empty ones are stored too.
    const std::pair<SubmissionSummaryContentState, SubmissionSummary::Items*> lists[] = {
        {SubmissionSummaryContentState::archived, &summary.archivedItems},
        {SubmissionSummaryContentState::pending, &summary.pendingItems},
        {SubmissionSummaryContentState::published, &summary.publishedItems},
        {SubmissionSummaryContentState::scheduled, &summary.scheduledItems},
    };
    std::vector<StateRecords> records;
    for (const auto& [state, items] : lists) {
        std::vector<FeedItemObject> stateRecords;
        stateRecords.reserve(items->size());
        for (ItemWithJsonSource<AnyFeedItemDecodable>& item : *items) {
            stateRecords.emplace_back(item);
            // Must follow the making of the record, whose constructor is given the item with its
            // decoded form still in place.
            item.decodable.item.reset();
        }
        records.push_back({state, std::move(stateRecords)});
    }
    return records;
}

void SubmissionLandingController::store(const std::vector<StateRecords>& records) {
    const std::optional<Program>& program = session_.program();
    for (const auto& [state, items] : records) {
        // The identifier comes from the same kind of source, built from state and program, that
        // the full list's screen uses; made in another way, the stored posts would not be found
        // there.
        const QString identifier = SubmissionSummaryFeedSource(state, program).identifier();
        // The try is inside the loop, so a failure for archived posts still leaves pending,
        // published and scheduled ones to be stored.
        try {
            storage_.storeFeedItems(items, identifier, std::nullopt, false);
        } catch (const std::exception& error) {
            // The lists still show; "See All" then opens without them and fetches its page.
            qCWarning(appLog) << "The summary's" << identifier
                              << "list was not stored:" << error.what();
        }
    }
}

} // namespace ferrolin
