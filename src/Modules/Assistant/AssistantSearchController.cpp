/*
 * Runs the assistant's search conversation: shows the opening rows, adds the member's queries to
 * the list, asks the service and adds the answers. A query goes from search to handleSearchResult;
 * the answer's sections are made in the background and come back to showSections, which stores
 * them, and sectionsDidUpdate carries the stored change to the screen. Failures of making and of
 * storing travel as exception pointers and meet in onFailure. lastLoadingSectionId_ spans the wait
 * for an answer: showLoading sets it and removeLoading clears it.
 */
#include "Modules/Assistant/AssistantSearchController.h"

#include "Extensions/AppLog.h"
#include "Extensions/BoundToContext.h"
#include "Extensions/StringZR.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Lib/ZRAnalytics.h"
#include "Models/ObjectStoreError.h"
#include "Modules/Assistant/AssistantModuleController.h"
#include "Modules/Assistant/AssistantSectionObjectFactory.h"
#include "Routing/DeeplinkDetector.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/URLComponents.h"
#include "platform/objectdb/DatabaseError.h"

#include <QJsonObject>

#include <exception>
#include <iterator>
#include <variant>

namespace ferrolin {

namespace {

/// The "category" query item of a suggestion's endpoint with every word capitalised; "Content"
/// without one.
QString categoryName(const QString& endpoint) {
    // Lower case like the values of the query item, as the capitals are put in at the end:
    // "category=podcasts" gives "Podcasts", and an endpoint that cannot be parsed gives "Content".
    QString name = u"content"_qs;
    if (const auto components = foundation::URLComponents::fromString(endpoint)) {
        for (const foundation::URLQueryItem& item :
             components->queryItems().value_or(QList<foundation::URLQueryItem>())) {
            // The first item of this name decides, even when it is empty: the search stops there
            // and the default name stays.
            if (item.name == u"category"_qs) {
                if (item.value && !item.value->isEmpty())
                    name = *item.value;
                break;
            }
        }
    }
    return StringZR::capitalized(name);
}

/// The code and description by which `error` is reported: a store failure by its own, a
/// service error by the generic ones (it has no code of that kind).
std::pair<int, QString> reportedError(const std::exception& error) {
    if (const auto* database = dynamic_cast<const objectdb::DatabaseError*>(&error))
        return {int(database->code()), database->message()};
    if (const auto* store = dynamic_cast<const ObjectStoreError*>(&error))
        return {
            // The same number serves as the code and inside the text, so a kind of value 2 gives
            // code 2 and "error 2." in the description.
            int(store->kind()),
            u"The operation couldn\u2019t be completed. (ferrolin.ObjectStoreError error %1.)"_qs
                .arg(int(store->kind()))};
    if (dynamic_cast<const ZRAPIError*>(&error))
        return {ZRAPIError::genericCode, ZRAPIError::genericDescription()};
    // Other exceptions share the generic code but keep their own text, which tells them apart in
    // the reports.
    return {ZRAPIError::genericCode, QString::fromUtf8(error.what())};
}

/// The event of a result card ("tap" or "view") with the ids its link names: the channel of
/// an explore link, the item of a feed-item link, the member of a profile link.
std::pair<QString, QJsonObject> resultEvent(AssistantSearchResultCellType type,
                                            const std::optional<QUrl>& deeplinkUrl,
                                            const std::optional<QString>& title,
                                            const QString& verb) {
    // Every result link is read as a link to the web app, whatever its scheme: a link in the
    // app's own scheme names no ids here.
    std::optional<DeeplinkType> link;
    // A result without a link leaves this empty; its event is still named, but carries no ids.
    if (deeplinkUrl)
        link = DeeplinkDetector::parseUniversalLink(*deeplinkUrl);
    QJsonObject properties;
    switch (type) {
    case AssistantSearchResultCellType::channel:
        // The id needs an explore link that names a channel, while the title below is added
        // independently of the link.
        if (link && link->kind == DeeplinkType::Kind::explore && link->channelId)
            properties.insert(u"content_channel_id"_qs, *link->channelId);
        if (title)
            properties.insert(u"content_channel_name"_qs, *title);
        return {u"ChannelCard:"_qs + verb, properties};
    case AssistantSearchResultCellType::content:
        if (link && link->kind == DeeplinkType::Kind::feedItem)
            properties.insert(u"content_id"_qs, link->itemId);
        // The item's id is added for a feed-item link alone; with another kind of link the event
        // goes out without it.
        return {u"ContentCard:"_qs + verb, properties};
    case AssistantSearchResultCellType::person:
    case AssistantSearchResultCellType::viewAll:
        break;
    }
    // viewAll would also end up with the "Profile:" name, but resultTapped and resultShown both
    // return before they ask for its event.
    if (type == AssistantSearchResultCellType::person && link &&
        link->kind == DeeplinkType::Kind::profile && link->profileId)
        properties.insert(u"profile_id"_qs, *link->profileId);
    return {u"Profile:"_qs + verb, properties};
}

} // namespace

AssistantSearchController::AssistantSearchController(AssistantSearchType searchType,
                                                     std::shared_ptr<AssistantAPI> api,
                                                     std::shared_ptr<objectdb::Database> store,
                                                     SessionCache& session)
    : AssistantController(QString::fromLatin1(Constants::search), std::move(api), std::move(store)),
      session_(session), searchType_(searchType) {
    // Called from the body, after the members are initialised, because searchCategory reads both
    // session_ and searchType_.
    loadInitialRows();
}

std::optional<AssistantBootstrapSearchCategoryCodable>
AssistantSearchController::searchCategory() const {
    // The category is returned as a copy, so a caller may move its items out and the session's own
    // data stays whole for the next call.
    const std::optional<AssistantBootstrapResponseCodable>& bootstrap =
        session_.assistantBootstrap();
    if (!bootstrap)
        return std::nullopt;
    switch (searchType_) {
    case AssistantSearchType::people:
        return bootstrap->search.people;
    case AssistantSearchType::contents:
        return bootstrap->search.contents;
    case AssistantSearchType::channels:
        return bootstrap->search.channels;
    case AssistantSearchType::searchDefault:
        return bootstrap->search.searchDefault;
    }
    // Reached when searchType_ holds none of the values listed above; callers treat it like a
    // missing category.
    return std::nullopt;
}

void AssistantSearchController::loadInitialRows() {
    // A category search makes its greeting directly, without a request or the background queue.
    // Without a category the list stays empty.
    if (isCategorySearch()) {
        // The greeting is the session's own: shown at once, before any query the member sends.
        if (const auto category = searchCategory())
            showSections(sectionsMadeOf(category->items));
        return;
    }
    api()->getInitialSearch(boundTo(context(), [this](const auto& reply, const auto&) {
        // A failed request adds no rows and shows no error; the member can still send a query.
        if (!reply)
            return;
        // The greeting goes first and the service's messages follow: 2 greeting items and 3
        // responses give 5 messages in that order. Without a category the responses stand alone.
        std::vector<AssistantResponseCodable> messages;
        if (auto category = searchCategory())
            messages = std::move(category->items);
        makeSectionsInBackground(std::move(messages), reply->responses,
                                 [this](const SectionsMade& made) { showSections(made); });
    }));
}

void AssistantSearchController::makeSectionsInBackground(
    std::vector<AssistantResponseCodable> messages,
    std::vector<AssistantResponseCodable> moreMessages,
    std::function<void(const SectionsMade&)> made) {
    // Bound to the context before the work leaves this thread. The background job captures this
    // callback and the two lists of messages, not the controller, so keep members of the
    // controller out of it.
    auto madeHere = boundTo(context(), std::move(made));
    // An answer may hold a thousand messages or more: their sections, new records not yet in
    // the store, take long to make.
    foundation::DispatchQueue::global().async([madeHere, messages = std::move(messages),
                                               moreMessages = std::move(moreMessages)]() mutable {
        // The elements are moved instead of copied, which is why the job is mutable; moreMessages
        // is not read again afterwards.
        messages.insert(messages.end(), std::make_move_iterator(moreMessages.begin()),
                        std::make_move_iterator(moreMessages.end()));
        madeHere(sectionsMadeOf(std::move(messages)));
    });
}

AssistantSearchController::SectionsMade
AssistantSearchController::sectionsMadeOf(std::vector<AssistantResponseCodable> messages) {
    // A failure becomes part of the result, because an exception thrown on the background queue
    // could not reach the code that waits for the sections. The receiver finds either the sections
    // or the exception in the variant.
    try {
        return AssistantSectionObjectFactory::sections(std::move(messages));
    } catch (...) {
        return std::current_exception();
    }
}

void AssistantSearchController::showSections(const SectionsMade& made, SectionsStored stored) {
    // A failure of making the sections goes to the same callback as a failure of storing them, so
    // callers handle both in one place. Nothing is stored in this case.
    if (const auto* failure = std::get_if<std::exception_ptr>(&made)) {
        stored(*failure);
        return;
    }
    storeSections(std::get<std::vector<AssistantSectionObject>>(made), std::move(stored));
}

void AssistantSearchController::showSections(const SectionsMade& made) {
    // For the opening rows, whose failures are shown but not reported as a search result. A null
    // pointer means success, and onFailure ignores it.
    showSections(made, [this](std::exception_ptr failure) {
        onFailure(failure, [this](const std::exception& error) { showError(error); });
    });
}

void AssistantSearchController::onFailure(
    std::exception_ptr failure, const std::function<void(const std::exception&)>& handle) {
    if (!failure)
        return;
    // The exception behind the pointer can be read only by throwing it again; the handler runs
    // inside the catch, while the reference to the error is valid.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        handle(error);
    }
}

void AssistantSearchController::showLoading() {
    // Takes away the row of an earlier query that is still waiting, so that the id below stands
    // for the one loading row to remove.
    removeLoading();
    try {
        // If this throws, the id stays empty, as removeLoading has just cleared it, and a later
        // removal has nothing to do. The search itself goes on without the row.
        lastLoadingSectionId_ =
            appendSection({u"..."_qs}, true, AssistantRowObjectType::loading).id();
    } catch (const std::exception& error) {
        qCWarning(appLog) << "The assistant's loading row could not be shown:" << error.what();
    }
}

void AssistantSearchController::removeLoading() {
    // The id is cleared before the row is deleted, so a second call does nothing and a failed
    // deletion is not tried again.
    if (const std::optional<QString> loading = std::exchange(lastLoadingSectionId_, std::nullopt)) {
        try {
            Storage::shared().deleteAssistantSection(*loading, store());
        } catch (const std::exception& error) {
            qCWarning(appLog) << "The assistant's loading row could not be removed:"
                              << error.what();
        }
    }
}

void AssistantSearchController::search(const QString& query,
                                       const std::optional<AssistantSearchButton>& button) {
    // Both requests below need the program's id. Without a program the query is neither shown nor
    // sent.
    const std::optional<Program>& program = session_.program();
    if (!program)
        return;
    // A query that cannot be shown is still sent; the failure goes to the log alone.
    try {
        appendSection({query}, false, AssistantRowObjectType::text);
    } catch (const std::exception& error) {
        qCWarning(appLog) << "The member's query could not be shown:" << error.what();
    }
    // Appended after the query, so that the loading row stands below it.
    showLoading();
    // One callback serves both requests. The answer is taken by value so that its responses can be
    // moved out of it; no answer becomes nullopt, which handleSearchResult takes as a failure.
    const auto reply = boundTo(context(), [this](auto answer, const auto& error) {
        handleSearchResult(answer ? std::optional(std::move(answer->responses)) : std::nullopt,
                           error);
    });
    // A button brings its own endpoint, so the query is not part of this request; its text serves
    // as the member's message in the list.
    if (button) {
        api()->get(button->endpoint, program->programId, reply);
        return;
    }
    if (const auto category = searchCategory()) {
        api()->search(category->endpoint, query, program->programId, reply);
        return;
    }
    // Without a category there is no endpoint to ask. The local error takes the usual failure
    // path, which also removes the loading row shown above.
    handleSearchResult(std::nullopt, ZRAPIError::incorrectRequestError());
}

void AssistantSearchController::handleSearchResult(
    std::optional<std::vector<AssistantResponseCodable>> messages,
    const std::optional<ZRAPIError>& error) {
    // An answer with no messages in it still counts as an answer and follows this path; nullopt
    // alone means failure.
    if (messages) {
        // The loading row stays until the answer's sections are made. The messages move: a
        // copy of a thousand of them, each with its carousel and buttons, holds the main thread.
        makeSectionsInBackground(std::move(*messages), {}, [this](const SectionsMade& made) {
            // Runs whether the sections were made or not, so a failure to make them does not leave
            // the loading row behind.
            removeLoading();
            // Success is reported from the storing callback, not on arrival of the answer: a
            // search whose sections could not be made or stored is shown and reported as an error
            // instead.
            showSections(made, [this](std::exception_ptr failure) {
                if (!failure)
                    track(u"Search:Search:success"_qs);
                onFailure(failure, [this](const std::exception& error) {
                    showError(error);
                    trackSearchError(error);
                });
            });
        });
        return;
    }
    // No sections are to be made here, so the loading row goes at once. A fatal error is not
    // shown, but it is still reported below.
    removeLoading();
    // A refused session signs the member out; the conversation shows nothing of it.
    if (!(error && error->isFatal().value_or(false)))
        showError(error);
    // The service's failure is named generically, whatever the service answered.
    trackSearchError(error.value_or(ZRAPIError()));
}

void AssistantSearchController::trackSearchError(const std::exception& failure) {
    const auto [code, description] = reportedError(failure);
    track(u"Search:Search:error"_qs, {{u"status_code"_qs, code}, {u"error_type"_qs, description}});
}

void AssistantSearchController::suggestionTapped(const AssistantSearchButton& button) {
    // The button's title appears as the member's query while its endpoint is what gets asked. The
    // tap is reported even if search returns early for want of a program.
    search(button.title, button);
    track(u"Category:"_qs + categoryName(button.endpoint) + u":tap"_qs);
}

void AssistantSearchController::suggestionShown(const AssistantSearchButton& button) const {
    suggestionsShown({button});
}

void AssistantSearchController::suggestionsShown(
    const std::vector<AssistantSearchButton>& buttons) const {
    // These events go straight to trackAll and not through track, so the location has to be put in
    // here.
    const QJsonObject properties{{u"location"_qs, u"search"_qs}};
    std::vector<std::pair<QString, QJsonObject>> events;
    events.reserve(buttons.size());
    for (const AssistantSearchButton& button : buttons)
        events.emplace_back(u"Category:"_qs + categoryName(button.endpoint) + u":view"_qs,
                            properties);
    // One call hands over all the events, so a row of several suggestions shown together is
    // reported as one batch.
    ZRAnalytics::shared()->trackAll(std::move(events));
}

void AssistantSearchController::recentSearchTapped(const AssistantSearchButton& button) {
    search(button.title, button);
    // Unlike a suggestion's event, this one has a fixed name without the category.
    track(u"RecentSearch:tap"_qs);
}

void AssistantSearchController::resultTapped(AssistantSearchResultCellType type,
                                             const std::optional<QUrl>& deeplinkUrl,
                                             const std::optional<QString>& title,
                                             const std::optional<QString>& viewAllEndpoint) {
    const std::shared_ptr<AssistantModuleController> module = moduleController();
    // Opens the whole feed of results and reports no event from here, even when the module or the
    // endpoint is missing.
    if (type == AssistantSearchResultCellType::viewAll) {
        if (module && viewAllEndpoint)
            module->showResultsFeed(*viewAllEndpoint);
        return;
    }
    if (!deeplinkUrl)
        return;
    // A missing module prevents the opening but not the report that follows.
    if (module)
        module->openDeeplink(deeplinkUrl);
    const auto [event, properties] = resultEvent(type, deeplinkUrl, title, u"tap"_qs);
    track(event, properties);
}

void AssistantSearchController::resultShown(AssistantSearchResultCellType type,
                                            const std::optional<QUrl>& deeplinkUrl,
                                            const std::optional<QString>& title) const {
    // Matches resultTapped, which reports nothing for this type either. A result without a link is
    // reported here, although a tap on it would not be.
    if (type == AssistantSearchResultCellType::viewAll)
        return;
    const auto [event, properties] = resultEvent(type, deeplinkUrl, title, u"view"_qs);
    track(event, properties);
}

void AssistantSearchController::sectionsDidUpdate(const std::vector<int>& deleted,
                                                  const std::vector<int>& added,
                                                  const std::vector<int>& modified) {
    if (const std::shared_ptr<AssistantView> screen = view()) {
        // The changes are applied before tracking and scrolling, so both work on the new rows.
        // Scrolling to the bottom brings the latest message into view after every update.
        screen->applySectionChanges(deleted, added, modified);
        screen->trackVisibleCells();
        screen->scrollToBottom(true);
    }
}

void AssistantSearchController::track(const QString& event, QJsonObject properties) {
    // The properties are a copy of the caller's, and insert replaces a location that is already
    // there, so events sent through here carry "search".
    properties.insert(u"location"_qs, u"search"_qs);
    ZRAnalytics::shared()->track(event, properties);
}

} // namespace ferrolin
