// The home tab: one feed page per feed filter of the member's program in the tab pager, with
// the program's logo in the navigation bar, the organisation-menu button, a badge on the
// "featured" page that mirrors the application icon badge (cleared when that page shows), and
// the router's two entry points: scroll the current feed to its top, and select a page by its
// filter type.
#pragma once

#include "Application/ApplicationRouterProtocol.h"
#include "Controllers/Home/TabPageViewController.h"
#include "Controllers/TabBarController/TabContentProtocol.h"
#include "Lib/Trackable.h"
#include "Models/FeedFilter.h"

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

    void applicationDidBecomeActive() override;
    void tabPageViewController(TabPageViewController* pager, int didShowPageAt) override;
    QJsonObject trackingProperties(const AnalyticsEvent& event) const override;

private:
    void setUpTitleView();
    void setUpMenuButton();
    void trackFeedFilterTap(int index);
    void track(const AnalyticsEvent& event) const;

    std::weak_ptr<ApplicationRouterProtocol> applicationRouter_;
};

} // namespace ferrolin
