#include "API/ZRFeedAPIFactory.h"

#include "API/APIClientV2.h"
#include "API/Endpoint.h"
#include "API/ZRJSONDecoder.h"
#include "Lib/NonFatalError.h"
#include "Lib/NonFatalErrorLog.h"
#include "Lib/Storage.h"
#include "Lib/ZRAnalytics.h"
#include "Models/ActivitiesDecodable.h"
#include "Models/BookmarksDecodable.h"
#include "Models/FeedDecodable.h"
#include "Models/FeedItemRecordDecodable.h"
#include "Models/SubmissionsDecodable.h"
#include "platform/objectdb/Database.h"

#include <exception>
#include <utility>

namespace ferrolin {

namespace {

/// The records of the elements of `body` read as the page shape of `type`.
std::vector<FeedItemObject> decodePage(const QJsonObject& body, FeedType type) {
    const ZRJSONDecoder decoder;
    using Element = FeedItemRecordDecodable;
    switch (type) {
    case FeedType::bookmarks:
        return Element::records(decoder.decode<BookmarksDecodableOf<Element>>(body).items);
    case FeedType::posts:
        return Element::records(decoder.decode<ActivitiesDecodableOf<Element>>(body).items);
    case FeedType::submissionSummary:
        return Element::records(decoder.decode<SubmissionsDecodableOf<Element>>(body).items);
    default:
        return Element::records(decoder.decode<FeedDecodableOf<Element>>(body).items);
    }
}

} // namespace

void ZRFeedAPIFactory::ZRAPIShim::callCompletions(bool success, const Result& result) const {
    for (const Completion& completion : completionCallBacks)
        completion(success, result);
}

const std::shared_ptr<ZRFeedAPIFactory>& ZRFeedAPIFactory::shared() {
    // The facade is a process-wide object that is never released: destroyed at exit, after
    // the application object, its queue's thread could no longer be stopped.
    static const auto* factory =
        new std::shared_ptr<ZRFeedAPIFactory>(std::make_shared<ZRFeedAPIFactory>(
            APIClientV2::shared(),
            std::shared_ptr<StorageProtocol>(std::shared_ptr<void>(), &Storage::shared()),
            ZRAnalytics::shared(), NonFatalErrorLog::shared()));
    return *factory;
}

ZRFeedAPIFactory::ZRFeedAPIFactory(std::shared_ptr<ZRAPIClientProtocol> apiClient,
                                   std::shared_ptr<StorageProtocol> storage,
                                   std::shared_ptr<Tracker> tracker,
                                   std::shared_ptr<sdk::CrashReporter> crashReporter)
    : apiClient_(std::move(apiClient)), storage_(std::move(storage)), tracker_(std::move(tracker)),
      crashReporter_(std::move(crashReporter)),
      shimAccessQueue_(QString::fromLatin1(shimQueueLabel)) {}

void ZRFeedAPIFactory::fetch(std::shared_ptr<const FeedSource> feedSource, unsigned itemCount,
                             qint64 newerThanId, qint64 olderThanId, Completion completion) {
    Parameters parameters;
    parameters.feedSource = std::move(feedSource);
    if (itemCount != 0)
        parameters.itemCount = itemCount;
    if (newerThanId > 0)
        parameters.newerThanId = QString::number(newerThanId);
    if (olderThanId > 0)
        parameters.olderThanId = QString::number(olderThanId);
    fetchWithParameters(parameters, std::move(completion));
}

void ZRFeedAPIFactory::fetch(std::shared_ptr<const FeedSource> feedSource, unsigned itemCount,
                             Completion completion) {
    fetch(std::move(feedSource), itemCount, 0, 0, std::move(completion));
}

void ZRFeedAPIFactory::fetchWithParameters(const Parameters& parameters, Completion completion) {
    if (!parameters.feedSource)
        return;
    const QString identifier = parameters.feedSource->identifier();
    std::weak_ptr<ZRFeedAPIFactory> weakSelf = weak_from_this();
    shimAccessQueue_.async([weakSelf, identifier, parameters, completion] {
        if (const auto self = weakSelf.lock())
            self->startOrJoinRequest(identifier, parameters, completion);
    });
}

void ZRFeedAPIFactory::startOrJoinRequest(const QString& identifier, const Parameters& parameters,
                                          Completion completion) {
    auto shim = channelToShimsDict_.find(identifier);
    if (shim == channelToShimsDict_.end()) {
        const std::shared_ptr<const FeedSource> feedSource = parameters.feedSource;
        QString urlText;
        const int pageSize = parameters.itemCount ? int(*parameters.itemCount) : defaultPageSize;
        try {
            urlText = feedSource->url(parameters.newerThanId, parameters.olderThanId, pageSize)
                          .toString(QUrl::FullyEncoded);
        } catch (const FeedSource::FeedSourceError&) {
            if (completion)
                completion(false, Result{});
            return;
        }
        shim = channelToShimsDict_.emplace(identifier, ZRAPIShim(parameters)).first;

        // The paging flag is the starter's: it is fixed here, with the request.
        const bool isPaging = parameters.isPaging();
        // The page is decoded off the main thread, so the body goes on as it came.
        std::weak_ptr<ZRFeedAPIFactory> weakSelf = weak_from_this();
        using Body = std::optional<QJsonValue>;
        Endpoint::send<Body>(
            *apiClient_, nullptr,
            {.method = u"GET"_qs,
             .path = urlText,
             .parameters = std::nullopt,
             .mapBody = [](const Body& body) { return body; },
             .defaultError = std::nullopt,
             // The page asked for: an answer listing more is never decoded or stored whole.
             .listBounds = BoundedAnswer::page(pageSize)},
            {[weakSelf, feedSource, identifier, isPaging, urlText](const Body& body) {
                 if (const auto self = weakSelf.lock())
                     self->handleResponse(body, feedSource, identifier, isPaging, urlText);
             },
             [weakSelf, identifier](const std::optional<ZRAPIError>& error) {
                 if (const auto self = weakSelf.lock())
                     self->handleFailure(error, identifier);
             }});
    }
    if (completion)
        shim->second.completionCallBacks.push_back(std::move(completion));
}

void ZRFeedAPIFactory::handleResponse(const std::optional<QJsonValue>& body,
                                      std::shared_ptr<const FeedSource> feedSource,
                                      const QString& identifier, bool isPaging,
                                      const QString& urlText) {
    // A long page takes long to decode and to store: it is decoded on a background thread and
    // stored on the requests' queue, through that thread's instance of the store, whose commit
    // reaches the observers on the main thread. The request is completed in the task that
    // stored its page, so a caller who asks for the feed once it is stored starts a request
    // of its own. What went wrong is recorded on the main thread.
    std::weak_ptr<ZRFeedAPIFactory> weakSelf = weak_from_this();
    foundation::DispatchQueue::global().async(
        [weakSelf, body, feedSource, identifier, isPaging, urlText] {
            if (!weakSelf.lock())
                return;
            DecodedPage decoded = decodeFeed(body, feedSource->type);
            if (!decoded.items) {
                foundation::DispatchQueue::main().async([weakSelf, decoded = std::move(decoded),
                                                         identifier, urlText] {
                    if (const auto self = weakSelf.lock())
                        self->completeShim(identifier, false,
                                           Result{decoded.body, self->pageError(decoded, urlText)});
                });
                return;
            }
            const std::optional<QString> channelId =
                feedSource->channel ? feedSource->channel->stringId() : std::nullopt;
            const auto self = weakSelf.lock();
            if (!self)
                return;
            // The task holds only what it stores and what its callers are given: the records go
            // once written, and the answer once the callers have it, so neither is held while the
            // screens read the stored page back.
            self->shimAccessQueue_.async([weakSelf, items = std::move(*decoded.items),
                                          body = std::move(decoded.body), identifier, channelId,
                                          isPaging]() mutable {
                const auto self = weakSelf.lock();
                if (!self)
                    return;
                // Opened here, on this thread, and closed at the end of this task (below).
                std::shared_ptr<objectdb::Database> store;
                std::optional<QString> failure;
                try {
                    store = objectdb::Database::open();
                } catch (const std::exception& error) {
                    failure = QString::fromUtf8(error.what());
                }
                if (!failure)
                    failure = storePage(*self->storage_, std::exchange(items, {}), identifier,
                                        channelId, isPaging, store);
                if (failure) {
                    foundation::DispatchQueue::main().async(
                        [weakSelf, body = std::exchange(body, std::nullopt), identifier, failure] {
                            if (const auto self = weakSelf.lock())
                                self->completeShim(identifier, false,
                                                   Result{body, self->storeError(*failure)});
                        });
                    return;
                }
                self->finishShim(identifier, true,
                                 Result{std::exchange(body, std::nullopt), std::nullopt});
                // Closed here, not in a later task, which the queue may never run if the app quits
                // first; the copy of the long log that the close runs holds no page in memory.
                store.reset();
            });
        });
}

void ZRFeedAPIFactory::handleFailure(const std::optional<ZRAPIError>& error,
                                     const QString& identifier) {
    if (tracker_) {
        const QString title = error ? error->title() : QString::fromLatin1(fetchFailedEvent);
        tracker_->track(QString::fromLatin1(fetchFailedEvent), QJsonObject{{u"error"_qs, title}});
    }
    completeShim(identifier, false, Result{std::nullopt, error});
}

void ZRFeedAPIFactory::completeShim(const QString& identifier, bool success, const Result& result) {
    std::weak_ptr<ZRFeedAPIFactory> weakSelf = weak_from_this();
    shimAccessQueue_.async([weakSelf, identifier, success, result] {
        if (const auto self = weakSelf.lock())
            self->finishShim(identifier, success, result);
    });
}

void ZRFeedAPIFactory::finishShim(const QString& identifier, bool success, const Result& result) {
    const auto shim = channelToShimsDict_.find(identifier);
    if (shim == channelToShimsDict_.end())
        return;
    // Taken out first, so a completion that fetches this feed again starts a new request.
    const ZRAPIShim finished = std::move(shim->second);
    channelToShimsDict_.erase(shim);
    // Only the starter's source built the URL, so only it may have counted the page.
    const Parameters& started = finished.requestParameters;
    if (!success && started.feedSource)
        started.feedSource->pageRequestFailed(started.olderThanId.has_value());
    finished.callCompletions(success, result);
}

ZRFeedAPIFactory::DecodedPage ZRFeedAPIFactory::decodeFeed(const std::optional<QJsonValue>& body,
                                                           FeedType type) {
    DecodedPage decoded;
    decoded.body = body;
    if (!body || !body->isObject())
        return decoded;
    try {
        decoded.items = decodePage(body->toObject(), type);
    } catch (const coding::DecodingError& error) {
        decoded.decodingFailure = error;
    }
    return decoded;
}

std::optional<ZRAPIError> ZRFeedAPIFactory::storeFeed(const std::optional<QJsonValue>& body,
                                                      const FeedSource& feedSource, bool isPaging,
                                                      const QString& urlText) {
    DecodedPage decoded = decodeFeed(body, feedSource.type);
    if (std::optional<ZRAPIError> error = pageError(decoded, urlText))
        return error;
    const std::optional<QString> channelId =
        feedSource.channel ? feedSource.channel->stringId() : std::nullopt;
    const std::optional<QString> failure =
        storePage(*storage_, std::move(*decoded.items), feedSource.identifier(), channelId,
                  isPaging, objectdb::Database::open());
    return failure ? std::optional(storeError(*failure)) : std::nullopt;
}

std::optional<ZRAPIError> ZRFeedAPIFactory::pageError(const DecodedPage& decoded,
                                                      const QString& urlText) const {
    if (decoded.decodingFailure) {
        if (crashReporter_)
            recordNonFatalError(*crashReporter_, NonFatalError::feedFetch,
                                u"URL: "_qs + urlText + u" Description: "_qs +
                                    QString::fromUtf8(decoded.decodingFailure->what()));
        return Endpoint::unreadable(*decoded.decodingFailure);
    }
    if (!decoded.items)
        return ZRAPIError::incorrectResponseError();
    return std::nullopt;
}

std::optional<QString>
ZRFeedAPIFactory::storePage(StorageProtocol& storage, std::vector<FeedItemObject> items,
                            const QString& feedSourceId, const std::optional<QString>& channelId,
                            bool isPaging, std::shared_ptr<objectdb::Database> store) {
    try {
        // Opened for the page and closed with it, on this thread: an instance left open past
        // the thread's last turn could not free what it posts to the thread's loop.
        if (!store)
            store = objectdb::Database::open();
        storage.storeFeedItems(std::move(items), feedSourceId, channelId, isPaging,
                               std::move(store));
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return std::nullopt;
}

ZRAPIError ZRFeedAPIFactory::storeError(const QString& description) const {
    if (crashReporter_)
        recordNonFatalError(*crashReporter_, NonFatalError::feedStore, description);
    return ZRAPIError(description);
}

} // namespace ferrolin
