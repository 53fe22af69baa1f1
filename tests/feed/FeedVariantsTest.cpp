// The feeds built on the feed screen: bookmarks with their filter bar, a single item, a member's
// posts; the filter bar's selection; the empty view's texts per case.
#include "tests/feed/FeedEnvironment.h"

#include "API/ZRFeedAPIFactory.h"
#include "Controllers/BookmarksViewController.h"
#include "Controllers/PostsViewController.h"
#include "Controllers/SingleItemFeedViewController.h"
#include "Lib/SessionCache.h"
#include "Models/BookmarkFeedSource.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/TestServiceValues.h"

using namespace ferrolin;

namespace {

using Item = BookmarksFilterBarItem;

// Tests BookmarksFilterBar by itself, with no window or service, and then the bookmarks,
// single-item and posts screens against the test service. The bar ties each segment to an item:
// setSelectedItem sends ValueChanged when the selection changes, while select sends nothing. The
// bookmarks screen answers a change in the bar with another sorting, its own request and other
// texts in the empty view. Texts and sorting are checked at once, requests and loaded items after
// a wait.
std::vector<Item> threeItems() {
    return {{u"A"_qs, u"a"_qs}, {u"B"_qs, u"b"_qs}, {u"C"_qs, u"c"_qs}};
}

class FeedVariantsTest : public feedtest::FeedTest {
protected:
    // The base class prepares the store and the session, so it runs first and the profile is put
    // into that session afterwards. Its id 77 is the one in the path that bookmarkRequests looks
    // for.
    void SetUp() override {
        FeedTest::SetUp();
        SessionCache::sharedInstance().setProfile(
            ProfileModel(77, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                         std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                         AvatarModel(std::nullopt, ui::Color::black()), false, std::nullopt));
    }
    // Matches on the path alone, so requests of different sortings are counted together and a test
    // tells them apart by their query items.
    std::vector<testservice::RecordedRequest> bookmarkRequests() const {
        return feedtest::service().requestsTo("GET", "/api/v2/profiles/77/contents/bookmarked");
    }
};

} // namespace

TEST(FilterBarTest, SteppingNeverWrapsAndNeedsASelectedItemAmongTheItems) {
    struct Case {
        std::vector<Item> items;
        std::optional<int> selected; // index, or none
        bool next;
        std::optional<QString> expected;
    };
    // With three items, next from index 2 stays on c and previous from index 0 stays on a. A
    // single item is its own neighbour both ways, and an empty bar has nothing selected before or
    // after the step.
    const std::vector<Case> cases{
        {threeItems(), 0, true, u"b"_qs},         {threeItems(), 2, true, u"c"_qs},
        {threeItems(), 1, false, u"a"_qs},        {threeItems(), 0, false, u"a"_qs},
        {{{u"A"_qs, u"a"_qs}}, 0, true, u"a"_qs}, {{}, std::nullopt, true, std::nullopt},
    };
    for (const Case& c : cases) {
        BookmarksFilterBar bar;
        bar.setItems(c.items);
        if (c.selected)
            bar.setSelectedItem(c.items[size_t(*c.selected)]);
        c.next ? bar.selectNext() : bar.selectPrevious();
        const auto selected = bar.selectedItem();
        // The selection is optional, so it is turned into an optional filter, and the empty bar
        // compares as none with none.
        EXPECT_EQ(selected ? std::optional(selected->filter) : std::nullopt, c.expected);
    }
    // Two equal items: the first of them decides the neighbour.
    BookmarksFilterBar twins;
    twins.setItems({{u"A"_qs, u"a"_qs}, {u"B"_qs, u"b"_qs}, {u"A"_qs, u"a"_qs}});
    // Set on the segmented control, because an item equal to the first cannot name the third
    // segment. The step looks the selected item up by value and finds index 0, so next goes to 1;
    // counting from segment 2, it would have stayed at the end.
    twins.segmentedControl()->setSelectedSegmentIndex(2);
    twins.selectNext();
    EXPECT_EQ(twins.segmentedControl()->selectedSegmentIndex(), 1);
}

TEST(FilterBarTest, SelectionSendsAnActionOnlyWhenItChanges) {
    BookmarksFilterBar bar;
    int actions = 0;
    bar.addAction(ui::ControlEvent::ValueChanged, [&] { ++actions; });
    EXPECT_EQ(bar.segmentedControl()->numberOfSegments(), 0);
    bar.setItems(threeItems());
    EXPECT_EQ(bar.segmentedControl()->numberOfSegments(), 3);
    EXPECT_EQ(bar.segmentedControl()->titleForSegment(2), u"C"_qs);
    // Setting the items selects the first of them by itself, and the count checked below shows
    // that this sends no action.
    EXPECT_EQ(bar.selectedItem()->filter, u"a"_qs);
    bar.setSelectedItem(threeItems()[0]); // already selected
    // An item or filter that is not in the bar is ignored: the selection stays on a and no action
    // is sent.
    bar.setSelectedItem(Item{u"Z"_qs, u"z"_qs});
    bar.select(u"z"_qs);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(bar.selectedItem()->filter, u"a"_qs);
    bar.select(u"c"_qs);
    // A filter that is in the bar is taken without an action too, which lets code set the bar
    // without setting off its own handler.
    EXPECT_EQ(actions, 0);
    bar.setSelectedItem(threeItems()[1]);
    EXPECT_EQ(actions, 1);
    // The bar is 32 points high with segments and 0 without.
    ui::View holder(QRectF(0, 0, 375, 100));
    holder.addSubview(&bar);
    // Keeps the bar's initial frame from being turned into constraints, so that its height can
    // follow its segments.
    bar.setTranslatesAutoresizingMaskIntoConstraints(false);
    holder.layoutIfNeeded();
    EXPECT_EQ(bar.frame().height(), 32);
    bar.setItems({});
    // The frame changes only in a layout pass, so the holder is laid out again after the items are
    // removed.
    holder.layoutIfNeeded();
    EXPECT_EQ(bar.frame().height(), 0);
    // Both views are locals and the holder, declared later, is destroyed first. As the parent it
    // would delete the bar, which lives on the stack, so the bar is detached before the scope
    // ends.
    bar.setParent(nullptr);
}

TEST_F(FeedVariantsTest, BookmarksStartOnTheirSortingAndSwitchWithTheBar) {
    auto latest =
        std::make_shared<BookmarksViewController>(std::nullopt, ZRFeedAPIFactory::shared());
    show(std::make_shared<ui::NavigationController>(latest));
    EXPECT_EQ(latest->title(), u"Bookmarks"_qs);
    EXPECT_EQ(latest->sorting(), BookmarkSorting::latest);
    EXPECT_EQ(latest->filterBar()->segmentedControl()->selectedSegmentIndex(), 0);
    ASSERT_TRUE(waitFor([&] { return bookmarkRequests().size() == 1; }));
    // The latest sorting sends no viewed parameter at all, whereas the unread one sends
    // viewed=false.
    EXPECT_EQ(bookmarkRequests()[0].queryItems.count("viewed"), 0u);

    // The unread segment: the unread feed, asked for once, and the caught-up texts.
    latest->filterBar()->setSelectedItem(latest->filterBar()->items()[1]);
    EXPECT_EQ(latest->sorting(), BookmarkSorting::unread);
    // One request for each of the two sortings so far; index 1 is the one the switch caused.
    ASSERT_TRUE(waitFor([&] { return bookmarkRequests().size() == 2; }));
    EXPECT_EQ(bookmarkRequests()[1].queryItems.find("viewed")->second, "false");
    EXPECT_EQ(latest->emptyView()->titleLabel()->text(), u"You Are Caught Up"_qs);
    EXPECT_EQ(latest->emptyView()->subTitleLabel()->text(),
              u"Well, Go On And Find Something Else To Bookmark"_qs);
    latest->filterBar()->setSelectedItem(latest->filterBar()->items()[0]);
    EXPECT_EQ(latest->emptyView()->titleLabel()->text(), u"There Is Nothing Here Right Now"_qs);

    // Opened on a sorting, the bar and the empty view agree with the feed from the start,
    // without any action: unread selects the second segment and shows the caught-up texts; the
    // short list has no segment, so none is selected.
    struct Case {
        // The segment is -1 where the sorting has none in the bar, as with the short list.
        BookmarkSorting sorting;
        int segment;
        QString emptyTitle;
    };
    for (const Case& c :
         {Case{BookmarkSorting::unread, 1, u"You Are Caught Up"_qs},
          Case{BookmarkSorting::shortList, -1, u"There Is Nothing Here Right Now"_qs}}) {
        auto screen =
            std::make_shared<BookmarksViewController>(c.sorting, ZRFeedAPIFactory::shared());
        show(std::make_shared<ui::NavigationController>(screen));
        EXPECT_EQ(screen->sorting(), c.sorting);
        EXPECT_EQ(screen->filterBar()->segmentedControl()->selectedSegmentIndex(), c.segment);
        EXPECT_EQ(screen->emptyView()->titleLabel()->text(), c.emptyTitle);
        // section with -1 keeps what follows the last underscore, so "a_b_c" gives "c"; the
        // source's identifier must end in the raw value of its sorting.
        EXPECT_EQ(screen->feedSource()->identifier().section(u'_', -1), rawValue(c.sorting));
    }
}

TEST_F(FeedVariantsTest, ASingleItemThatCannotBeFetchedSaysThePostIsNotAvailable) {
    // The optional group covers both forms of the item's path, /api/v2/feed/4242 and
    // /api/v2/feed/4242/show_contents, so neither can bring the post. It is installed before the
    // screen is shown, in time for the first request.
    feedtest::service().fail("GET", "/api/v2/feed/[0-9]+(/show_contents)?",
                             testsupport::failure(testservice::Failure::Kind::Status, 404));
    auto screen = std::make_shared<SingleItemFeedViewController>(101, 4242, u"tok"_qs, u"push"_qs,
                                                                 false, ZRFeedAPIFactory::shared());
    show(std::make_shared<ui::NavigationController>(screen));
    ASSERT_TRUE(waitFor([&] { return !screen->networkErrorView()->isHidden(); }));
    EXPECT_EQ(screen->networkErrorView()->titleLabel()->text(), u"Something’s Not Quite Right"_qs);
    // The subtitle is the part particular to this screen; the title is the one the home feed also
    // shows for a failed request.
    EXPECT_EQ(screen->networkErrorView()->subTitleLabel()->text(),
              u"Sorry, That Post Is Not Currently Available."_qs);
    EXPECT_EQ(screen->emptyView()->titleLabel()->text(), u"There Is Nothing Here Right Now"_qs);
    EXPECT_EQ(screen->itemProperties()->customLocation, u"push"_qs);
}

TEST_F(FeedVariantsTest, PostsShowAMembersSubmissions) {
    auto posts = std::make_shared<PostsViewController>(77, ZRFeedAPIFactory::shared());
    show(std::make_shared<ui::NavigationController>(posts));
    EXPECT_EQ(posts->title(), u"Posts"_qs);
    ASSERT_TRUE(waitFor([&] { return !posts->controller()->feedItems().empty(); }));
    // Read after the items are shown, by which time the request that brought them has been
    // recorded; a second one would make the count 2.
    EXPECT_EQ(
        feedtest::service().requestsTo("GET", "/api/v2/profiles/77/contents/submitted").size(), 1u);
}
