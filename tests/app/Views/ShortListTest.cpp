// The short-list blocks: which rows and which button a list model gives, what a list view puts
// in its content stack for a loading, empty or filled model, and where taps on its rows, its
// see-more button and its empty-state button go.
#include "Models/SubmissionSummaryContentState.h"
#include "Views/BookmarkShortListViewModel.h"
#include "Views/ConnectionsShortListView.h"
#include "Views/ContentShortListItemView.h"
#include "Views/ShortList/Item/ShortListItemView.h"
#include "Views/ShortList/ShortListView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShimmeringView.h"
#include "platform/ui/StackView.h"
#include "platform/ui/Window.h"
#include "tests/cards/CardFixtures.h"
#include "tests/support/Tap.h"
#include "tests/support/TemporaryContainer.h"

#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

// A row model that adds nothing to its base type, so it can sit in a list without being a content
// row. The tests below use it to show that a tap on such a row goes unreported and that
// ContentShortListItemView::make gives back null for it.
struct PlainRow : ShortListItemViewModel {};

// An absent count gives absent rows, which a list view shows as loading; a count of 0 gives a
// present but empty vector, which it shows as empty. Keep the two apart when adding cases.
std::optional<ShortListViewModel::Items> plainRows(std::optional<int> count) {
    if (!count)
        return std::nullopt;
    ShortListViewModel::Items rows;
    for (int index = 0; index < *count; ++index)
        rows.push_back(std::make_shared<PlainRow>());
    return rows;
}

// The ß in the title is deliberate test data: in capitals it becomes two letters. `button` is the
// title of the empty-state button, and leaving it out hides that button.
std::shared_ptr<ShortListViewModel> plainList(std::optional<int> count, int visible = 3,
                                              std::optional<QString> button = std::nullopt) {
    return std::make_shared<ShortListViewModel>(&ShortListItemView::make, u"Recent straße"_qs,
                                                ui::Image(), ui::Image(), u"No rows"_qs,
                                                std::nullopt, button, visible, plainRows(count));
}

// Like plainRows, but with rows that ContentShortListItemView accepts and whose taps the list
// reports. An absent count again means loading, not empty.
std::optional<ContentShortListItems> contentRows(std::optional<int> count) {
    if (!count)
        return std::nullopt;
    ContentShortListItems rows;
    for (int index = 0; index < *count; ++index)
        rows.push_back(std::make_shared<ContentShortListItemViewModel>(
            cardfixtures::content({{u"background_image_url"_qs, nullptr}})));
    return rows;
}

// Hears everything a list can report. Tapped rows are kept as shared pointers, so a test can check
// that it got the very object that is in the model and not just an equal one.
class RecordingListOwner : public ShortListViewDelegate {
public:
    void shortListSectionEmptyActionTapped(ShortListSectionView*) override { ++emptyActions; }
    void shortListSeeMoreTapped(ShortListView*) override { ++seeMores; }
    void shortListItemTapped(const ShortListViewModel::Item& item, int index,
                             ShortListView*) override {
        tapped.emplace_back(item, index);
    }
    int emptyActions = 0;
    int seeMores = 0;
    std::vector<std::pair<ShortListViewModel::Item, int>> tapped;
};

// Implements the section delegate alone, without the row and see-more calls. A list accepts it
// through setDelegate but then has no shortListDelegate().
class SectionOnlyOwner : public ShortListSectionViewDelegate {
public:
    void shortListSectionEmptyActionTapped(ShortListSectionView*) override { ++emptyActions; }
    int emptyActions = 0;
};

class ShortListViewTest : public testsupport::ContainerTest {
protected:
    void SetUp() override {
        // Without this, a check made straight after setViewModel could catch an alpha or a hidden
        // flag halfway through an animation.
        ui::setAnimationsCompleteImmediately(true);
        window.setFrame(QRectF(0, 0, 375, 667));
    }
    // Builds the list and lays it out at once. The layout has to come before a tap, since the
    // tests work out tap positions from the bounds of the rows. The pointer returned is for use
    // while the list stays in the window; the tests don't delete it.
    ShortListView* show(std::shared_ptr<const ShortListViewModel> model) {
        ShortListView* list = ShortListView::make(std::move(model), owner);
        window.addSubview(list);
        list->setFrame(QRectF(0, 0, 375, 400));
        window.makeKeyAndVisible();
        window.layoutIfNeeded();
        return list;
    }
    // Row tags in display order. A row's tag is its index in the list, so three rows read as 0, 1,
    // 2, and a stale or repeated row after a rebuild would show up here.
    static std::vector<int> tags(const ShortListView& list) {
        std::vector<int> result;
        for (ShortListItemView* row : list.itemViews())
            result.push_back(row->tag());
        return result;
    }

    ui::Window window;
    // The strong reference to the delegate that the tests rely on. Resetting it is how
    // ReportsTheTappedContentRowAndSeeAll makes the owner go away while the list is still in the
    // window. Being declared after the window, it is also destroyed before it.
    std::shared_ptr<RecordingListOwner> owner = std::make_shared<RecordingListOwner>();
};

} // namespace

TEST(ShortListModelTest, VisibleRowsAndSeeAllFollowTheCount) {
    // The button shows when there are more entries than rows shown. With 4 entries and a limit of
    // 3, three rows show and one is left over, so it appears; with 3 of 3 it stays hidden. A limit
    // of -1 acts as 0: no row shows, yet the 2 entries still bring up the button.
    struct Case {
        // Absent stands for a list that is still loading, for which `shown` must be absent too.
        std::optional<int> entries;
        int visible;
        std::optional<int> shown;
        bool moreHidden;
    };
    const Case cases[] = {
        {std::nullopt, 3, std::nullopt, true},
        {0, 3, 0, true},
        {2, 3, 2, true},
        {3, 3, 3, true},
        {4, 3, 3, false},
        {2, 0, 0, false},
        {2, -1, 0, false},
    };
    for (const Case& c : cases) {
        const auto model = plainList(c.entries, c.visible);
        const auto shown = model->visibleItems();
        // This has to stop the test on a mismatch, because `*c.shown` is read below whenever the
        // model gives rows.
        ASSERT_EQ(shown.has_value(), c.shown.has_value()) << c.entries.value_or(-1);
        if (shown) {
            EXPECT_EQ(int(shown->size()), *c.shown);
            // Compares shared pointers: the visible rows are the first objects of allItems, in the
            // same order, not copies.
            for (size_t index = 0; index < shown->size(); ++index)
                EXPECT_EQ(shown->at(index), model->allItems->at(index));
        }
        EXPECT_EQ(model->moreButtonIsHidden(), c.moreHidden)
            << c.entries.value_or(-1) << " of " << c.visible;
    }
}

// Bookmarks don't follow the rule checked above. One bookmark already offers the button although
// no row is left out, whereas a plain list with 2 of 3 rows hides it. Loading and empty lists
// still hide it.
TEST(ShortListModelTest, BookmarksOfferSeeAllWheneverARowShows) {
    const std::pair<std::optional<int>, bool> cases[] = {
        {std::nullopt, true}, {0, true}, {1, false}, {3, false}, {5, false}};
    for (const auto& [entries, hidden] : cases) {
        const BookmarkShortListViewModel model(contentRows(entries), true);
        EXPECT_EQ(model.moreButtonIsHidden(), hidden) << entries.value_or(-1);
    }
    // The second constructor argument decides whether there is a prompt; with false it is absent
    // rather than an empty string.
    EXPECT_EQ(BookmarkShortListViewModel(contentRows(1), true).emptyPrompt,
              u"Short on ⏰? Tap the bookmark icon on any post to save it for later"_qs);
    EXPECT_FALSE(BookmarkShortListViewModel(contentRows(1), false).emptyPrompt);
}

// The model stores its title and button titles already in capitals, so views can show them as they
// are. The empty title is left in its given case.
TEST(ShortListModelTest, TitlesAreKeptInCapitalsAndEmptyTextsAsGiven) {
    const BookmarkShortListViewModel bookmarks(std::nullopt, true);
    EXPECT_EQ(bookmarks.title, u"RECENT BOOKMARKS"_qs);
    EXPECT_EQ(bookmarks.emptyTitle, u"No bookmarks"_qs);
    EXPECT_EQ(bookmarks.moreButtonTitle, u"SEE ALL"_qs);
    EXPECT_TRUE(bookmarks.emptyActionButtonIsHidden);
    EXPECT_FALSE(bookmarks.emptyActionButtonTitle);

    const auto withButton = plainList(0, 3, u"Find channels"_qs);
    // Capitals can lengthen the text: the 13 characters of the given title become 14, as ß turns
    // into SS. Code that changes letters one by one would fail here.
    EXPECT_EQ(withButton->title, u"RECENT STRASSE"_qs);
    EXPECT_EQ(withButton->emptyActionButtonTitle, u"FIND CHANNELS"_qs);
    EXPECT_FALSE(withButton->emptyActionButtonIsHidden);
    EXPECT_EQ(withButton->emptyTitle, u"No rows"_qs);
}

// These texts are in mixed case. The list models put them in capitals, so "In Review" here is the
// title "IN REVIEW" on the landing's list.
TEST(ShortListModelTest, PostListStatesHaveTheirListTitles) {
    const std::pair<SubmissionSummaryContentState, QString> cases[] = {
        {SubmissionSummaryContentState::pending, u"In Review"_qs},
        {SubmissionSummaryContentState::published, u"Your Posts"_qs},
        {SubmissionSummaryContentState::scheduled, u"Scheduled"_qs},
        {SubmissionSummaryContentState::archived, u"Archived"_qs},
        {SubmissionSummaryContentState::uploading, u"Upload in progress"_qs},
    };
    for (const auto& [state, text] : cases)
        EXPECT_EQ(title(state), text) << rawValue(state).toStdString();
}

// Puts one view through all its states in turn, because what matters is that each new model clears
// away what the one before it left in the content stack.
TEST_F(ShortListViewTest, ShowsLoadingEmptyOrRowsAndRebuildsOnEveryModel) {
    ShortListView* list = show(plainList(std::nullopt));
    // Comparing the whole stack, not just looking for the loading view in it, also proves that no
    // row or empty view stands beside it.
    ASSERT_EQ(list->contentView()->arrangedSubviews(),
              std::vector<ui::View*>{list->loadingStateView()});
    EXPECT_TRUE(list->loadingStateView()->isShimmering());
    EXPECT_EQ(list->loadingStateView()->alpha(), 1.0);
    EXPECT_TRUE(list->seeMoreButton()->isHidden());

    list->setViewModel(plainList(0));
    EXPECT_EQ(list->contentView()->arrangedSubviews(),
              std::vector<ui::View*>{list->emptyStateView()});
    EXPECT_TRUE(list->seeMoreButton()->isHidden());

    list->setViewModel(plainList(2));
    EXPECT_EQ(tags(*list), (std::vector<int>{0, 1}));
    // Exactly two views: the empty view from the model before is gone from the stack.
    EXPECT_EQ(list->contentView()->arrangedSubviews().size(), 2u);
    EXPECT_TRUE(list->seeMoreButton()->isHidden());

    // Five entries against the default limit of 3: rows 0 to 2 show, and the two left over bring
    // up the see-more button.
    list->setViewModel(plainList(5));
    EXPECT_EQ(tags(*list), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list->contentView()->arrangedSubviews().size(), 3u);
    EXPECT_FALSE(list->seeMoreButton()->isHidden());
    EXPECT_EQ(list->seeMoreButton()->title(ui::ControlState::Normal), u"SEE ALL"_qs);

    // The loading view comes back as the same view, shimmering again.
    ui::ShimmeringView* loading = list->loadingStateView();
    list->setViewModel(plainList(std::nullopt));
    EXPECT_EQ(list->contentView()->arrangedSubviews(), std::vector<ui::View*>{loading});
    EXPECT_TRUE(loading->isShimmering());
}

TEST_F(ShortListViewTest, ReportsTheTappedContentRowAndSeeAll) {
    const auto model = std::make_shared<BookmarkShortListViewModel>(contentRows(3), true);
    ShortListView* list = show(model);
    ASSERT_EQ(list->itemViews().size(), 3u);
    ui::View* second = list->itemViews()[1];
    // tapAt takes a point in window coordinates, and converting to a null view gives those.
    testsupport::tapAt(window, second->convertTo(second->bounds().center(), nullptr));
    ASSERT_EQ(owner->tapped.size(), 1u);
    // The index reported is the row's place in the model, and the item is the model's own object,
    // so an owner may look it up either way.
    EXPECT_EQ(owner->tapped[0].first, model->allItems->at(1));
    EXPECT_EQ(owner->tapped[0].second, 1);

    testsupport::tap(window, *list->seeMoreButton());
    EXPECT_EQ(owner->seeMores, 1);

    // Once the owner is gone the row still flashes but nothing is reported.
    owner.reset();
    // There is no recorder left to look at, so these two taps pass simply by returning. `second`
    // is still valid because no new model has rebuilt the rows.
    testsupport::tapAt(window, second->convertTo(second->bounds().center(), nullptr));
    testsupport::tap(window, *list->seeMoreButton());
}

// The owner is set and listening, but the list passes on taps just for content rows. A new kind of
// row needs its own handling before its taps reach the owner.
TEST_F(ShortListViewTest, RowsOfOtherKindsAreNotReported) {
    ShortListView* list = show(plainList(2));
    ui::View* first = list->itemViews()[0];
    testsupport::tapAt(window, first->convertTo(first->bounds().center(), nullptr));
    EXPECT_TRUE(owner->tapped.empty());
}

TEST_F(ShortListViewTest, ASectionOnlyOwnerHearsOnlyTheEmptyStateButton) {
    ShortListView* list = show(plainList(0, 3, u"Find channels"_qs));
    const auto sectionOwner = std::make_shared<SectionOnlyOwner>();
    list->setDelegate(sectionOwner);
    // The list finds out whether its delegate is of the fuller type, and this is null when it is
    // not. Row and see-more taps then have nobody to go to.
    EXPECT_FALSE(list->shortListDelegate());
    // Calls the handler directly in place of a tap, as the test is about who gets told and not
    // about the button.
    list->emptyActionButtonTapped();
    EXPECT_EQ(sectionOwner->emptyActions, 1);
    // The owner given to make is replaced, not added to, so it must not hear this one.
    EXPECT_EQ(owner->emptyActions, 0);

    list->setDelegate(owner);
    EXPECT_EQ(list->shortListDelegate(), owner);
}

// The same list gets both models, so the button has to be brought back after having been hidden,
// and not merely be set up once when the view is made.
TEST_F(ShortListViewTest, EmptyStateButtonFollowsTheModel) {
    ShortListView* list = show(plainList(0));
    EXPECT_TRUE(list->emptyActionButton()->isHidden());
    // An absent prompt leaves the label with no text at all.
    EXPECT_EQ(list->emptyPromptLabel()->text(), QString());
    list->setViewModel(plainList(0, 3, u"Find channels"_qs));
    EXPECT_FALSE(list->emptyActionButton()->isHidden());
    EXPECT_EQ(list->emptyActionButton()->title(ui::ControlState::Normal), u"FIND CHANNELS"_qs);
    EXPECT_EQ(list->titleLabel()->text(), u"RECENT STRASSE"_qs);
}

TEST_F(ShortListViewTest, ConnectionsShowOnlyTheirEmptyState) {
    const auto model = std::make_shared<ConnectionsShortListViewModel>();
    ConnectionsShortListView* section = ConnectionsShortListView::make(model, owner);
    window.addSubview(section);
    // The same model has already gone in through make. Setting it again must still leave the empty
    // view in the stack just once, with no loading view or rows.
    section->setViewModel(model);
    EXPECT_EQ(section->contentView()->arrangedSubviews(),
              std::vector<ui::View*>{section->emptyStateView()});
    EXPECT_EQ(section->titleLabel()->text(), u"CONNECTIONS"_qs);
    EXPECT_EQ(section->emptyTitleLabel()->text(), u"Coming soon"_qs);
    EXPECT_EQ(section->emptyPromptLabel()->text(), u"Digital friends give you twinkle powers"_qs);
    EXPECT_TRUE(section->emptyActionButton()->isHidden());
}

TEST(ShortListRowTest, RowViewsRefuseRowsOfAnotherKind) {
    const ShortListViewModel::Item plain = std::make_shared<PlainRow>();
    // make hands over a plain pointer, and this view is never given a parent, so the test has to
    // own it.
    const std::unique_ptr<ShortListItemView> bare(ShortListItemView::make(plain));
    EXPECT_EQ(bare->viewModel(), plain);
    EXPECT_TRUE(bare->subviews().empty());
    EXPECT_EQ(bare->frame(), QRectF());
    // A row of another kind gives null, not a blank view, so whoever calls make must be ready for
    // that.
    EXPECT_EQ(ContentShortListItemView::make(plain), nullptr);
}
