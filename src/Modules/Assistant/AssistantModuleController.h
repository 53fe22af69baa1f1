// The navigation coordinator of the assistant tab: every move inside the assistant and out of
// it goes through it. It pushes the search and notifications screens and the full result list
// of a view-all card on the tab's stack, and follows links out of the assistant.
#pragma once

#include "Models/AssistantSearchType.h"

#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace ui {
class NavigationController;
}

namespace ferrolin {

class ApplicationRouterProtocol;

class AssistantModuleController : public std::enable_shared_from_this<AssistantModuleController> {
public:
    /// Both are held weakly.
    AssistantModuleController(ui::NavigationController* navigationController,
                              std::weak_ptr<ApplicationRouterProtocol> router);
    virtual ~AssistantModuleController() = default;

    void setNavigationController(ui::NavigationController* navigationController) {
        navigationController_ = navigationController;
    }
    ui::NavigationController* navigationController() const { return navigationController_; }

    /// Hands `url` to the app's deep-link controller when it is one of the app's deep links
    /// (a "zr" link or a web link of the service); any other address opens nothing.
    virtual void openDeeplink(const std::optional<QUrl>& url);
    /// Pushes the search of `searchType`, unless a search is on top; a notifications list on
    /// top goes first.
    virtual void showSearch(AssistantSearchType searchType);
    /// Pushes the notifications list, unless it is on top; a search on top goes first.
    virtual void showNotifications();
    /// Opens the full result list at a view-all `endpoint` (as the service sent it).
    virtual void showResultsFeed(const QString& endpoint);

    /// The title of the result list at a view-all `endpoint`: the decoded value of the first
    /// query item whose text holds "query" (the endpoint is escaped once first); nothing when
    /// there is no such single "name=value" item.
    static std::optional<QString> resultsFeedTitle(const QString& endpoint);

private:
    QPointer<ui::NavigationController> navigationController_;
    std::weak_ptr<ApplicationRouterProtocol> router_;
};

} // namespace ferrolin
