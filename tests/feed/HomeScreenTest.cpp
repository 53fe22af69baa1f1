// The home tab: one page per feed filter with tabs a share of the width each, the untitled page
// when there are no filters, the featured badge, and the pager and strip following a tab tap, a
// swipe and the router's selection by filter type.
#include "tests/feed/FeedEnvironment.h"

#include "API/ZRFeedAPIFactory.h"
#include "Controllers/Home/HomeListViewController.h"
#include "Controllers/Home/HomeViewControllerAssembler.h"
#include "Lib/Storage.h"
#include "Models/ChannelDecodable.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

#include <algorithm>

using namespace ferrolin;

namespace {

FeedFilter filter(const QString& label, const QString& type) {
    return *FeedFilter::fromJSON(
        QJsonObject{{u"label"_qs, label},
                    {u"pagination"_qs, u"older_than_id"_qs},
                    {u"params"_qs, QJsonObject{{u"filter_type"_qs, type}}}});
}

std::vector<FeedFilter> threeFilters() {
    return {filter(u"Featured"_qs, u"featured"_qs), filter(u"Recent"_qs, u"recent"_qs),
            filter(u"Top"_qs, u"top"_qs)};
}

Channel channel1001() {
    Channel channel;
    channel.id = 1001;
    return channel;
}

const HomeListViewController* page(const HomeViewController& home, size_t index) {
    return dynamic_cast<const HomeListViewController*>(
        home.tabItems().at(index).viewController.get());
}

/// The titles of the strip's cells drawn as the current tab, left to right.
QStringList currentTabs(const TabView& strip) {
    std::vector<const TabCollectionCell*> cells;
    for (ui::CollectionViewCell* cell : strip.collectionView()->visibleCells())
        if (const auto* tab = qobject_cast<const TabCollectionCell*>(cell); tab && tab->isCurrent())
            cells.push_back(tab);
    std::sort(cells.begin(), cells.end(),
              [](const auto* a, const auto* b) { return a->frame().x() < b->frame().x(); });
    QStringList titles;
    for (const TabCollectionCell* cell : cells)
        titles << cell->item();
    return titles;
}

class HomeScreenTest : public feedtest::FeedTest {
protected:
    std::shared_ptr<HomeViewController> showHome(std::vector<FeedFilter> filters) {
        ChannelDecodable stored;
        stored.id.intValue = 1001;
        stored.name = u"News"_qs;
        Storage().storeChannels({stored});
        auto home = HomeViewControllerAssembler(ZRFeedAPIFactory::shared())
                        .assemble(filters, channel1001(), {});
        show(std::make_shared<ui::NavigationController>(home));
        EXPECT_TRUE(waitForQueuedCalls());
        return home;
    }
};

} // namespace

TEST_F(HomeScreenTest, OnePagePerFilterEachTabAShareOfTheWidth) {
    const double width = ui::Screen::current().size.width();
    struct Case {
        std::optional<std::vector<FeedFilter>> filters;
        std::optional<Channel> channel;
        std::vector<QString> titles;
    };
    const std::vector<Case> cases{
        {threeFilters(), channel1001(), {u"Featured"_qs, u"Recent"_qs, u"Top"_qs}},
        // No filters, or an empty list: the single untitled page.
        {std::nullopt, channel1001(), {QString()}},
        {std::vector<FeedFilter>{}, channel1001(), {QString()}},
        // Filters without a stored default channel keep their pages.
        {threeFilters(), std::nullopt, {u"Featured"_qs, u"Recent"_qs, u"Top"_qs}},
    };
    for (const Case& c : cases) {
        auto home = HomeViewControllerAssembler(ZRFeedAPIFactory::shared())
                        .assemble(c.filters, c.channel, {});
        ASSERT_EQ(home->tabItems().size(), c.titles.size());
        EXPECT_DOUBLE_EQ(*home->option().tabWidth, width / double(c.titles.size()));
        EXPECT_EQ(home->option().fontSize, 16);
        EXPECT_EQ(home->option().currentBarHeight, 3);
        for (size_t index = 0; index < c.titles.size(); ++index) {
            EXPECT_EQ(home->tabItems()[index].title, c.titles[index]);
            const FeedSource& source = *page(*home, index)->feedSource();
            EXPECT_EQ(source.type, FeedType::home);
            EXPECT_EQ(source.channel.has_value(), c.channel.has_value());
            EXPECT_EQ(source.program->programId, 101);
            if (c.filters && !c.filters->empty())
                EXPECT_EQ(source.filter->type, (*c.filters)[index].type);
            else
                EXPECT_FALSE(source.filter);
        }
    }
}

TEST_F(HomeScreenTest, TheStripFollowsATapAndTheRouterSelectsByFilterType) {
    auto home = showHome(threeFilters());
    ASSERT_EQ(home->currentIndex(), 0);
    TabView* strip = home->tabView();
    ASSERT_EQ(strip->collectionView()->numberOfItems(0), 3);
    // The strip is laid out more than once while the screen comes up; one tab is current.
    EXPECT_EQ(currentTabs(*strip), QStringList{u"Featured"_qs});
    const double tabWidth = ui::Screen::current().size.width() / 3;
    EXPECT_DOUBLE_EQ(strip->sizeForItem(ui::IndexPath::forItem(1, 0)).width(), tabWidth);

    // A tap on the third tab shows its page; the strip's bar moves under it.
    auto* third = qobject_cast<TabCollectionCell*>(
        strip->collectionView()->cellForItem(ui::IndexPath::forItem(2, 0)));
    ASSERT_TRUE(third);
    third->tabItemTouchUpInside();
    ASSERT_TRUE(waitFor([&] { return home->currentIndex() == 2; }));
    EXPECT_EQ(strip->currentIndex(), 2);
    EXPECT_DOUBLE_EQ(strip->currentBarView()->frame().x(), 2 * tabWidth);
    EXPECT_DOUBLE_EQ(strip->currentBarView()->frame().width(), tabWidth);
    // The new tab is marked current when the bar's move ends.
    EXPECT_TRUE(waitFor([&] { return currentTabs(*strip) == QStringList{u"Top"_qs}; }));
    EXPECT_TRUE(waitFor([] {
        const QStringList taps = feedtest::queuedEvents(u"FeedFilter:tap"_qs);
        return !taps.isEmpty() && taps.last().contains(u"\"location\":\"top\""_qs);
    }));

    // The router's selection by filter type; an unknown type changes nothing.
    home->selectFeedFilter(u"recent"_qs);
    ASSERT_TRUE(waitFor([&] { return home->currentIndex() == 1; }));
    EXPECT_EQ(strip->currentIndex(), 1);
    home->selectFeedFilter(u"nonexistent"_qs);
    ASSERT_TRUE(waitForQueuedCalls());
    EXPECT_EQ(home->currentIndex(), 1);
}

TEST_F(HomeScreenTest, TheStripFollowsASwipe) {
    auto home = showHome(threeFilters());
    ui::ScrollView* pages = home->scrollView();
    ASSERT_TRUE(pages);
    const double width = home->view()->bounds().width();
    TabView* strip = home->tabView();
    const double tabWidth = width / 3;
    // Halfway towards the next page the bar has moved half a tab.
    home->willTransitionTo(home.get(), {home->tabItems()[1].viewController});
    pages->setContentOffset(QPointF(width * 1.5, 0));
    EXPECT_NEAR(strip->currentBarView()->frame().x(), tabWidth / 2, 0.5);
    // The swipe ends on the second page.
    home->setViewControllers({home->tabItems()[1].viewController},
                             ui::PageViewController::NavigationDirection::Forward, false);
    home->didFinishAnimating(home.get(), true, {home->tabItems()[0].viewController}, true);
    EXPECT_EQ(home->beforeIndex(), 1);
    EXPECT_EQ(strip->currentIndex(), 1);
}

TEST_F(HomeScreenTest, TheFeaturedPageMirrorsTheIconBadge) {
    auto home = showHome(threeFilters());
    struct Case {
        int badge;
        std::optional<QString> shown;
    };
    for (const Case& c : {Case{0, std::nullopt}, Case{5, u"5"_qs}, Case{150, u"99+"_qs}}) {
        ui::Application::shared().setApplicationIconBadgeNumber(c.badge);
        home->applicationDidBecomeActive();
        EXPECT_EQ(home->tabItems()[0].badgeText, c.shown) << c.badge;
        EXPECT_EQ(home->tabView()->pageTabItems()[0].badgeText, c.shown);
        EXPECT_FALSE(home->tabItems()[1].badgeText);
    }
    ui::Application::shared().setApplicationIconBadgeNumber(0);
    EXPECT_EQ(home->pageIndex(u"top"_qs), 2);
    EXPECT_FALSE(home->pageIndex(u"Top"_qs));
}
