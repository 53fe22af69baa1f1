// The assistant's search conversation. It opens with the messages of its search kind (the
// general search also asks the service for its opening messages), then stores each query as
// the member's bubble with a loading row below it, sends it, and stores the reply's messages
// in place of the loading row. Suggestions and recent searches ask their own endpoints.
//
// Everything shown goes through the store; the screen is redrawn from its changes.
#pragma once

#include "Models/AssistantBootstrapSearchCategoryCodable.h"
#include "Models/AssistantSearchResult.h"
#include "Models/AssistantSearchType.h"
#include "Modules/Assistant/AssistantController.h"
#include "Views/AssistantSearchResultCellType.h"

#include <QUrl>

#include <exception>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace ferrolin {

class SessionCache;

class AssistantSearchController : public AssistantController {
public:
    /// Binds to the "search" section array and fills it with the opening messages of
    /// `searchType`.
    AssistantSearchController(AssistantSearchType searchType, std::shared_ptr<AssistantAPI> api,
                              std::shared_ptr<objectdb::Database> store, SessionCache& session);

    AssistantSearchType searchType() const { return searchType_; }
    /// True for people, contents and channels.
    bool isCategorySearch() const { return searchType_ != AssistantSearchType::searchDefault; }
    /// Whether a loading row is shown.
    bool isLoading() const { return lastLoadingSectionId_.has_value(); }

    /// Sends `query` to the category's endpoint, or `button`'s own endpoint when given. Does
    /// nothing without a current program.
    void search(const QString& query, const std::optional<AssistantSearchButton>& button);
    void suggestionTapped(const AssistantSearchButton& button);
    void suggestionShown(const AssistantSearchButton& button) const;
    /// Each of `buttons` was seen, in one hand-over to the analytics.
    void suggestionsShown(const std::vector<AssistantSearchButton>& buttons) const;
    void recentSearchTapped(const AssistantSearchButton& button);
    /// A result card (or the view-all card) was tapped.
    void resultTapped(AssistantSearchResultCellType type, const std::optional<QUrl>& deeplinkUrl,
                      const std::optional<QString>& title,
                      const std::optional<QString>& viewAllEndpoint);
    /// A content, channel or person card lies wholly in view; the view-all card sends nothing.
    void resultShown(AssistantSearchResultCellType type, const std::optional<QUrl>& deeplinkUrl,
                     const std::optional<QString>& title) const;

protected:
    void sectionsDidUpdate(const std::vector<int>& deleted, const std::vector<int>& added,
                           const std::vector<int>& modified) override;

private:
    /// The bootstrap category of this search's kind, when a bootstrap is stored.
    std::optional<AssistantBootstrapSearchCategoryCodable> searchCategory() const;
    void loadInitialRows();
    /// The sections of some messages, or what failed as they were made.
    using SectionsMade = std::variant<std::vector<AssistantSectionObject>, std::exception_ptr>;
    /// Makes the sections of `messages`, then of `moreMessages`, on the global queue; `made`
    /// gets them back on the main queue, while this controller lives.
    void makeSectionsInBackground(std::vector<AssistantResponseCodable> messages,
                                  std::vector<AssistantResponseCodable> moreMessages,
                                  std::function<void(const SectionsMade&)> made);
    /// The sections of `messages`, or what failed as they were made.
    static SectionsMade sectionsMadeOf(std::vector<AssistantResponseCodable> messages);
    /// Stores the sections `made` holds after the conversation (storeSections); `stored` gets
    /// what failed as they were made or stored.
    void showSections(const SectionsMade& made, SectionsStored stored);
    /// The same, showing what failed.
    void showSections(const SectionsMade& made);
    /// Runs `handle` with the error `failure` holds, if any.
    static void onFailure(std::exception_ptr failure,
                          const std::function<void(const std::exception&)>& handle);
    void showLoading();
    void removeLoading();
    void handleSearchResult(std::optional<std::vector<AssistantResponseCodable>> messages,
                            const std::optional<ZRAPIError>& error);
    static void track(const QString& event, QJsonObject properties = {});
    static void trackSearchError(const std::exception& failure);

    SessionCache& session_;
    AssistantSearchType searchType_;
    std::optional<QString> lastLoadingSectionId_;
};

} // namespace ferrolin
