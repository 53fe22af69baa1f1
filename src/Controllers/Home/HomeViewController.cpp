/*
 * Dresses the home tab's pager of feed pages with a title picture, a side menu button, a count
 * badge on the featured page's tab and a promotion button for guests. The title and menu are set
 * up once the pager's own view has loaded; the badge and promotion button are brought up to date
 * at each appearance, from the application's icon number and the session cache. Pages are found by
 * the type of their feed filter, not by a fixed position. A page change reported by the pager
 * leads to the badge update and to tracking, while taps on the two buttons go out through a weakly
 * held router.
 */
#include "Controllers/Home/HomeViewController.h"

#include "Controllers/Home/HomeListViewController.h"
#include "Controllers/TabBarController/MainTabBar.h"
#include "Extensions/BoundToContext.h"
#include "Extensions/ColorPalette.h"
#include "Extensions/V363.h"
#include "Lib/SessionCache.h"
#include "Lib/ZRAnalytics.h"
#include "Models/BrandedImage.h"
#include "Views/CountBadgeText.h"
#include "Views/Explore/InactiveUserPromotionButton.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/LayoutGuide.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "platform/webimage/ImageManager.h"

namespace ferrolin {

// Every value except feedFilterTap gets the menu's name, so a further kind of event needs its own
// branch here.
QString HomeAnalyticsEvent::name() const {
    return value_ == feedFilterTap ? u"FeedFilter:tap"_qs : u"OrganizationMenu:tap"_qs;
}

// A filter tap that carries no filter is still tracked, with an empty object instead of a
// location.
QJsonObject HomeViewController::trackingProperties(const AnalyticsEvent& event) const {
    if (event.value() == AnalyticsEvent::feedFilterTap && event.filter())
        return QJsonObject{{u"location"_qs, event.filter()->type}};
    return QJsonObject();
}

void HomeViewController::track(const AnalyticsEvent& event) const {
    ZRAnalytics::shared()->track(event.name(), trackingProperties(event));
}

void HomeViewController::viewDidLoad() {
    TabPageViewController::viewDidLoad();
    setTabPageVCDelegate(this);
    setUpTitleView();
    setUpMenuButton();
}

// The multitenant brand icon wins over the program's icon. With neither, the navigation item's
// title view is left untouched.
void HomeViewController::setUpTitleView() {
    const SessionCache& session = SessionCache::sharedInstance();
    const bool multitenant = session.bootstrapModel() && session.bootstrapModel()->isMultitenant;
    const std::optional<QUrl> iconUrl =
        session.program() ? session.program()->iconImageUrl : std::nullopt;
    if (!multitenant && !iconUrl)
        return;
    auto* imageView = new ui::ImageView();
    imageView->setContentMode(ui::ContentMode::ScaleAspectFit);
    // Starts transparent so that a picture that arrives late fades in over 0.3 seconds. If the
    // download yields a null image, the view stays at alpha 0 and the title area looks empty.
    imageView->setAlpha(0);
    const auto fadeIn = [imageView] {
        ui::animate(0.3, boundTo(imageView, [imageView] { imageView->setAlpha(1); }));
    };
    if (multitenant) {
        imageView->setImage(loadBrandedImage(BrandedImage::icon).value_or(ui::Image()));
        fadeIn();
    } else {
        // Dereferencing the URL relies on the early return above: when the session is not
        // multitenant, getting this far means that there is one.
        webimage::ImageManager::shared()->loadImage(
            *iconUrl, webimage::ImageManager::avoidAutoSetImage,
            boundTo(imageView, [imageView, fadeIn](const ui::Image& image, const QByteArray&,
                                                   const auto&, auto, bool, const auto&) {
                if (image.isNull())
                    return;
                imageView->setImage(image);
                fadeIn();
            }));
    }
    auto* container = new ui::View(QRectF(0, 0, 36, 36));
    imageView->setFrame(container->bounds());
    container->addSubview(imageView);
    navigationItem().setTitleView(container);
}

void HomeViewController::setUpMenuButton() {
    auto item = std::make_shared<ui::BarButtonItem>(
        ui::Image::named(u"side-menu-icon"_qs), ui::BarButtonItem::Style::Done,
        boundTo(this, [this] { sideMenuButtonTapped(); }));
    item->setAccessibilityLabel(V363::sideMenuAccessibilityLabel());
    item->setTintColor(ColorPalette::tabIconGray);
    navigationItem().setLeftBarButtonItem(item);
}

// The icon number and the membership can change while another screen is in front, so both are read
// again each time.
void HomeViewController::viewWillAppear(bool animated) {
    TabPageViewController::viewWillAppear(animated);
    updateFeaturedBadge();
    updatePromotionButton();
}

// A missing membership counts as not being a guest. The button is made at the first appearance
// that needs it, then kept and only hidden or shown.
void HomeViewController::updatePromotionButton() {
    const std::optional<ProgramMembership>& membership =
        SessionCache::sharedInstance().programMembership();
    const bool guest = membership && membership->status == UserStatus::guest;
    if (!guest) {
        if (promotionButton_)
            promotionButton_->setHidden(true);
        return;
    }
    InactiveUserPromotionButton* button =
        promotionButton_ ? promotionButton_.data() : makePromotionButton();
    button->setHidden(false);
    // Over the pages, which the pager puts into the view as they come.
    view()->bringSubviewToFront(button);
}

// Hangs the button below the tab strip's anchor, or below the top layout guide when there is no
// such anchor. The right spacing is negated because a positive constant would push the edge out
// past the view.
InactiveUserPromotionButton* HomeViewController::makePromotionButton() {
    promotionButton_ = new InactiveUserPromotionButton(true);
    view()->addSubview(promotionButton_);
    const ui::LayoutYAxisAnchor top =
        tabViewBottomConstraint().value_or(topLayoutGuide()->topAnchor());
    ui::LayoutConstraint::activate({
        promotionButton_->topAnchor().constraintEqualTo(top, promotionButtonTopSpacing),
        promotionButton_->leftAnchor().constraintEqualTo(view()->leftAnchor(),
                                                         promotionButtonSideSpacing),
        promotionButton_->rightAnchor().constraintEqualTo(view()->rightAnchor(),
                                                          -promotionButtonSideSpacing),
    });
    promotionButton_->addAction(ui::ControlEvent::TouchUpInside,
                                boundTo(this, [this] { promotionButtonTapped(); }));
    return promotionButton_;
}

// Without a navigation controller the context still carries its key, with a null pointer as the
// value.
void HomeViewController::promotionButtonTapped() {
    const auto router = applicationRouter_.lock();
    if (!router)
        return;
    std::shared_ptr<ui::ViewController> navigation;
    if (ui::NavigationController* stack = navigationController())
        navigation = stack->weak_from_this().lock();
    const std::optional<Program>& program = SessionCache::sharedInstance().program();
    router->navigate(ApplicationRouterDestination::login,
                     ApplicationRouterTypedContext{
                         {ApplicationRouterContextKey::navigationController, navigation},
                         {ApplicationRouterContextKey::program, program},
                     },
                     false);
}

// Leaves early before the view has loaded, as the application can become active before this tab is
// first shown, and when no page has the featured filter.
void HomeViewController::updateFeaturedBadge() {
    if (!isViewLoaded())
        return;
    const std::optional<int> featured = pageIndex(QString::fromLatin1(featuredFilterType));
    if (!featured)
        return;
    tabItems()[size_t(*featured)].badgeText =
        countBadgeText(ui::Application::shared().applicationIconBadgeNumber());
    reloadTabItems();
}

// Gives the first match in tab order; pages of another class or without a filter are passed over.
// If only the third tab has the wanted type, the result is 2.
std::optional<int> HomeViewController::pageIndex(const QString& filterType) const {
    for (size_t index = 0; index < tabItems().size(); ++index) {
        const auto* page =
            dynamic_cast<const HomeListViewController*>(tabItems()[index].viewController.get());
        if (page && page->feedSource()->filter && page->feedSource()->filter->type == filterType)
            return static_cast<int>(index);
    }
    return std::nullopt;
}

void HomeViewController::tabPageViewController(TabPageViewController*, int index) {
    // An empty optional never equals an int, so without a featured page the tab bar's badge is not
    // reset.
    if (index == pageIndex(QString::fromLatin1(featuredFilterType))) {
        if (auto* tabBar = dynamic_cast<MainTabBar*>(tabBarController()))
            tabBar->resetUnreadHighlightsBadge();
    }
    // Comes after the reset, so the count is read from the icon number as the reset leaves it.
    updateFeaturedBadge();
    trackFeedFilterTap(index);
}

void HomeViewController::trackFeedFilterTap(int index) {
    // The range is checked while the index is still signed: cast to size_t, -1 would become a huge
    // position.
    if (index < 0 || index >= static_cast<int>(tabItems().size()))
        return;
    const auto* page =
        dynamic_cast<const HomeListViewController*>(tabItems()[size_t(index)].viewController.get());
    if (page && page->feedSource()->filter)
        track(AnalyticsEvent(AnalyticsEvent::feedFilterTap, page->feedSource()->filter));
}

void HomeViewController::applicationDidBecomeActive() {
    updateFeaturedBadge();
}

// The tap is tracked even when the router is gone and no menu opens.
void HomeViewController::sideMenuButtonTapped() {
    if (const auto router = applicationRouter_.lock())
        router->navigate(ApplicationRouterDestination::organizationMenu, std::nullopt, false);
    track(AnalyticsEvent(AnalyticsEvent::organizationMenuTap));
}

void HomeViewController::scrollCurrentFeedToTop() {
    const std::optional<int> index = currentIndex();
    if (!index)
        return;
    if (auto* page =
            dynamic_cast<HomeListViewController*>(tabItems()[size_t(*index)].viewController.get()))
        page->scrollToTop();
}

// Does nothing without a current page or a page of that type. The direction follows tab order:
// from page 2 to page 0 is Reverse, from 0 to 2 Forward, and choosing the current page again also
// counts as Forward.
void HomeViewController::selectFeedFilter(const QString& filterType) {
    const std::optional<int> current = currentIndex();
    const std::optional<int> target = pageIndex(filterType);
    if (!current || !target)
        return;
    showPage(*target, *target < *current ? Direction::Reverse : Direction::Forward, false);
}

} // namespace ferrolin
