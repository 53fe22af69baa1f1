// The one place where pages of feeds are fetched.
//
// A caller names a feed (a FeedSource), how many items it wants and, for paging, the item it
// pages from. The factory asks the service for the page, decodes it by the feed's type and
// stores it in the feed's stored record, which the screens observe; the completion only tells
// whether the request went through. Callers that ask for a feed while a request for it is in
// flight join that request: one GET per feed at a time, every caller completed with its result.
//
// The requests in flight are kept on one serial queue, on which the completions run too (never
// on the main thread). A page is decoded on a background thread and stored on that queue, through
// its thread's instance of the store (the commit reaches the observers on the main thread), in
// the task that completes the callers: a completed caller finds the page stored, and a caller
// who finds it stored starts a request of its own.
//
// A page is read as long as the request asks for (the page size): a longer answer's list is cut
// before it is parsed, and what is cut is logged (BoundedAnswer).
//
// A page that cannot be used (a body that is not a JSON object, a page that does not decode,
// a store that fails) completes the callers with failure; what was stored before stays. A
// request that brings no usable page is also reported to the feed source that built its URL,
// so that a source counting its own pages asks for that page again.
#pragma once

#include "API/ZRAPIClientProtocol.h"
#include "Models/FeedItemObject.h"
#include "Models/FeedSource.h"
#include "Models/ZRAPIError.h"
#include "platform/coding/DecodingError.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/sdk/CrashReporter.h"

#include <QJsonValue>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace objectdb {
class Database;
}

namespace ferrolin {

class StorageProtocol;
class Tracker;

class ZRFeedAPIFactory : public std::enable_shared_from_this<ZRFeedAPIFactory> {
public:
    /// What a request ended with: the parsed body on success, the error (when there is one)
    /// on failure.
    struct Result {
        std::optional<QJsonValue> body;
        std::optional<ZRAPIError> error;
    };
    using Completion = std::function<void(bool success, const Result& result)>;

    /// The parameters of one request. A request without a feed source is not made.
    struct Parameters {
        std::shared_ptr<const FeedSource> feedSource;
        /// Absent: the default page size.
        std::optional<unsigned> itemCount;
        /// Decimal item ids to page from.
        std::optional<QString> newerThanId;
        std::optional<QString> olderThanId;

        bool isPaging() const { return newerThanId || olderThanId; }
    };

    /// One request in flight and the callers waiting for it, in the order they asked.
    class ZRAPIShim {
    public:
        explicit ZRAPIShim(Parameters requestParameters)
            : requestParameters(std::move(requestParameters)) {}
        void callCompletions(bool success, const Result& result) const;

        std::vector<Completion> completionCallBacks;
        Parameters requestParameters;
    };

    static constexpr int defaultPageSize = 20;
    static constexpr const char* shimQueueLabel = "com.corvantis.feedapi.shim";
    static constexpr const char* fetchFailedEvent = "APIFeedFetch:fail";

    /// The app's factory on the versioned client; created on first use, never released.
    static const std::shared_ptr<ZRFeedAPIFactory>& shared();

    /// A factory on `apiClient` that stores into `storage`, tracks failed requests with
    /// `tracker` and records unusable pages with `crashReporter`. Made with std::make_shared.
    ZRFeedAPIFactory(std::shared_ptr<ZRAPIClientProtocol> apiClient,
                     std::shared_ptr<StorageProtocol> storage, std::shared_ptr<Tracker> tracker,
                     std::shared_ptr<sdk::CrashReporter> crashReporter);
    virtual ~ZRFeedAPIFactory() = default;

    /// Fetches a page of `feedSource`: `itemCount` 0 asks for the default page size, ids of 0
    /// or less page from nothing. Returns at once; `completion` runs later on the factory's
    /// queue. Callable from any thread.
    virtual void fetch(std::shared_ptr<const FeedSource> feedSource, unsigned itemCount,
                       qint64 newerThanId, qint64 olderThanId, Completion completion);
    /// The newest page.
    virtual void fetch(std::shared_ptr<const FeedSource> feedSource, unsigned itemCount,
                       Completion completion);
    virtual void fetchWithParameters(const Parameters& parameters, Completion completion);
    /// Completes the callers of the request in flight for `identifier` and forgets it.
    virtual void completeShim(const QString& identifier, bool success, const Result& result);
    /// Decodes `body` by the feed's type and stores the page; the error to complete the
    /// callers with when the page cannot be used. `urlText` names the request in records.
    [[nodiscard]] virtual std::optional<ZRAPIError> storeFeed(const std::optional<QJsonValue>& body,
                                                              const FeedSource& feedSource,
                                                              bool isPaging,
                                                              const QString& urlText);

private:
    /// A page as decoded off the main thread: its items, or why it could not be decoded (none
    /// of the two: the body was no JSON object).
    struct DecodedPage {
        std::optional<QJsonValue> body;
        /// The records that store the page's elements, in order.
        std::optional<std::vector<FeedItemObject>> items;
        std::optional<coding::DecodingError> decodingFailure;
    };
    /// Callable from any thread.
    static DecodedPage decodeFeed(const std::optional<QJsonValue>& body, FeedType type);
    /// The error to complete the callers with when `decoded` holds no page, recorded.
    std::optional<ZRAPIError> pageError(const DecodedPage& decoded, const QString& urlText) const;
    /// Stores a decoded page in `store` (the default store, opened on this thread for the call,
    /// when none), letting its records go once written; what went wrong, if anything. Callable
    /// from any thread.
    static std::optional<QString> storePage(StorageProtocol& storage,
                                            std::vector<FeedItemObject> items,
                                            const QString& feedSourceId,
                                            const std::optional<QString>& channelId, bool isPaging,
                                            std::shared_ptr<objectdb::Database> store = nullptr);
    /// The error to complete the callers with when the page was not stored, recorded.
    ZRAPIError storeError(const QString& description) const;
    void startOrJoinRequest(const QString& identifier, const Parameters& parameters,
                            Completion completion);
    void handleResponse(const std::optional<QJsonValue>& body,
                        std::shared_ptr<const FeedSource> feedSource, const QString& identifier,
                        bool isPaging, const QString& urlText);
    void handleFailure(const std::optional<ZRAPIError>& error, const QString& identifier);
    /// completeShim's work, on shimAccessQueue_.
    void finishShim(const QString& identifier, bool success, const Result& result);

    std::shared_ptr<ZRAPIClientProtocol> apiClient_;
    std::shared_ptr<StorageProtocol> storage_;
    std::shared_ptr<Tracker> tracker_;
    std::shared_ptr<sdk::CrashReporter> crashReporter_;
    foundation::DispatchQueue shimAccessQueue_;
    /// Only touched on shimAccessQueue_.
    std::map<QString, ZRAPIShim> channelToShimsDict_;
};

} // namespace ferrolin
