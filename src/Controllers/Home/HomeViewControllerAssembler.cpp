/*
 * Puts the home screen together: one feed page per filter, or a single untitled page, and the
 * settings of the tab strip. assemble gets its pages from makeTabItems and then edits the
 * controller's own options in place. That has to be finished before the strip is built, because
 * the strip takes the options when it is constructed.
 */
#include "Controllers/Home/HomeViewControllerAssembler.h"

#include "API/ZRFeedAPIFactory.h"
#include "Controllers/Home/HomeListViewController.h"
#include "Extensions/ColorPalette.h"
#include "Lib/SessionCache.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "platform/ui/Screen.h"

namespace ferrolin {

HomeViewControllerAssembler::HomeViewControllerAssembler(std::shared_ptr<ZRFeedAPIFactory> factory)
    : factory_(std::move(factory)) {}

std::shared_ptr<HomeViewController> HomeViewControllerAssembler::assemble(
    const std::optional<std::vector<FeedFilter>>& feedFilters,
    const std::optional<Channel>& channel,
    const std::weak_ptr<ApplicationRouterProtocol>& router) const {
    auto home = std::make_shared<HomeViewController>();
    home->setApplicationRouter(router);
    home->setTabItems(makeTabItems(feedFilters, channel, router));
    TabPageOption& option = home->option();
    // There is always at least one page, so no width comes from a division by zero.
    Q_ASSERT(!home->tabItems().empty());
    // The tabs share the screen width evenly: on a screen 390 wide, 3 pages give tabs of 130. The
    // pages must be set first, since the count is read from them.
    option.tabWidth = ui::Screen::current().size.width() / double(home->tabItems().size());
    option.isTranslucent = false;
    option.hidesTopViewOnSwipeType = HidesTopContentsOnSwipeType::navigationBar;
    option.currentColor = ColorPalette::homePageBarSelectedColor;
    option.defaultColor = ColorPalette::homePageBarNormalColor;
    option.fontSize = Constants::tabFontSize;
    option.tabBackgroundColor = ColorPalette::tabControllerNavigationBarBackgroundColor;
    option.currentBarHeight = 3;
    return home;
}

std::vector<TabPageViewController::TabItem> HomeViewControllerAssembler::makeTabItems(
    const std::optional<std::vector<FeedFilter>>& feedFilters,
    const std::optional<Channel>& channel,
    const std::weak_ptr<ApplicationRouterProtocol>& router) const {
    // A factory given to the constructor wins over the router's; the choice is made once per call
    // and shared by the pages built here.
    const std::shared_ptr<ZRFeedAPIFactory> factory =
        factory_ ? factory_
                 : ApplicationRouterProtocol::screenServicesOf(router.lock().get()).clients.feeds;
    const auto page = [&](std::shared_ptr<const FeedSource> source, const QString& title) {
        auto list = std::make_shared<HomeListViewController>(std::move(source), factory);
        list->setApplicationRouter(router);
        // The last field is the badge text: a page starts without one, and a later change to it
        // reaches the strip through reloadTabItems.
        return TabPageViewController::TabItem{list, title, std::nullopt};
    };
    const std::optional<Program>& program = SessionCache::sharedInstance().program();
    // A program without filters still shows its home feed, on one untitled page.
    if (!feedFilters || feedFilters->empty())
        return {page(std::make_shared<FeedSource>(FeedType::home, channel, std::nullopt, program),
                     QString())};
    // Filters keep their pages without a stored default channel too.
    std::vector<TabPageViewController::TabItem> items;
    for (const FeedFilter& filter : *feedFilters) {
        auto source = std::make_shared<FeedSource>(FeedType::home, channel, std::nullopt, program);
        // The filter is set while the source is still writable, because `page` takes it as a
        // pointer to const.
        source->filter = filter;
        items.push_back(page(std::move(source), filter.label));
    }
    return items;
}

} // namespace ferrolin
