// The home tab: one feed page per feed filter of the member's program in the tab pager, with
// the program's logo in the navigation bar, the organisation-menu button, a badge on the
// "featured" page that mirrors the application icon badge (cleared when that page shows), a
// button under the strip that invites guests to join, and the router's two entry points: scroll
// the current feed to its top, and select a page by its filter type.
#pragma once

#include "Controllers/Home/TabPageViewController.h"
#include "Controllers/TabBarController/TabContentProtocol.h"
#include "Lib/Trackable.h"
#include "Models/FeedFilter.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "Views/Explore/InactiveUserPromotionButton.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace ferrolin {

class HomeAnalyticsEvent : public TrackableEvent {
public:
    enum Case { feedFilterTap, organizationMenuTap };
    HomeAnalyticsEvent(Case value, std::optional<FeedFilter> filter = std::nullopt)
        : value_(value), filter_(std::move(filter)) {}
    QString name() const override;
    Case value() const { return value_; }
    const std::optional<FeedFilter>& filter() const { return filter_; }

private:
    Case value_;
    std::optional<FeedFilter> filter_;
};

class HomeViewController : public TabPageViewController,
                           public TabPageViewControllerDelegate,
                           public TabContentProtocol,
                           public Trackable<HomeAnalyticsEvent> {
    Q_OBJECT
public:
    using AnalyticsEvent = HomeAnalyticsEvent;
    static constexpr const char* featuredFilterType = "featured";
    /// The join button's distance below the strip, and from the sides.
    static constexpr double promotionButtonTopSpacing = 10;
    static constexpr double promotionButtonSideSpacing = 8;

    HomeViewController() = default;

    std::shared_ptr<ApplicationRouterProtocol> applicationRouter() const {
        return applicationRouter_.lock();
    }
    void setApplicationRouter(std::weak_ptr<ApplicationRouterProtocol> router) {
        applicationRouter_ = std::move(router);
    }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    /// Scrolls the current page's feed to its first row.
    void scrollCurrentFeedToTop();
    /// Shows the page of the filter of type `filterType`, if there is one.
    void selectFeedFilter(const QString& filterType);
    /// The first page whose filter has type `filterType`.
    std::optional<int> pageIndex(const QString& filterType) const;
    /// Mirrors the application icon badge on the "featured" page.
    void updateFeaturedBadge();
    void sideMenuButtonTapped();
    /// Opens the login flow for a guest.
    void promotionButtonTapped();
    /// The guests' join button: none until the first appearance of a guest, then kept (and
    /// hidden while the member is not a guest).
    InactiveUserPromotionButton* promotionButton() const { return promotionButton_; }

    void applicationDidBecomeActive() override;
    void tabPageViewController(TabPageViewController* pager, int didShowPageAt) override;
    QJsonObject trackingProperties(const AnalyticsEvent& event) const override;

private:
    void setUpTitleView();
    void setUpMenuButton();
    /// Shows the join button to guests only; it is built, placed and wired once.
    void updatePromotionButton();
    InactiveUserPromotionButton* makePromotionButton();
    void trackFeedFilterTap(int index);
    void track(const AnalyticsEvent& event) const;

    std::weak_ptr<ApplicationRouterProtocol> applicationRouter_;
    QPointer<InactiveUserPromotionButton> promotionButton_;
};

} // namespace ferrolin
