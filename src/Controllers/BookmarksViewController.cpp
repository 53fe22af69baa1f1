/*
 * Shows a member's bookmarks as a feed with a filter bar above the table. The feed source holds
 * the sorting in force: choosing a segment builds a new source, and setFeedSource passes it to the
 * base class and then refreshes the empty view from it. The bar is created with the controller but
 * joins the view only in viewDidLoad. While the screen is visible it also adjusts the navigation
 * bar it shares with the rest of its stack, and undoes part of that on leaving.
 */
#include "Controllers/BookmarksViewController.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/StringZR.h"
#include "Extensions/V330.h"
#include "Lib/SessionCache.h"
#include "Models/BookmarkFeedSource.h"
#include "Views/PassthroughNavigationBar.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"

namespace ferrolin {

namespace {

std::optional<qint64> bookmarksMemberId() {
    const std::optional<ProfileModel>& profile = SessionCache::sharedInstance().profile();
    // Without a profile in the session the feed source is built with no member id.
    return profile ? std::optional<qint64>(profile->userId) : std::nullopt;
}

} // namespace

// Without a preselected sorting the feed starts with the latest bookmarks. The choice is also kept
// as an optional, so viewDidLoad can tell "none given" from "latest given".
BookmarksViewController::BookmarksViewController(std::optional<BookmarkSorting> preSelectedSorting,
                                                 std::shared_ptr<ZRFeedAPIFactory> factory)
    : FeedViewController(std::make_shared<BookmarkFeedSource>(
                             preSelectedSorting.value_or(BookmarkSorting::latest),
                             bookmarksMemberId(), SessionCache::sharedInstance().program()),
                         std::move(factory)),
      preSelectedSorting_(preSelectedSorting), filterBar_(new BookmarksFilterBar()) {}

// Until viewDidLoad adds the bar to the view it has no superview, so a controller whose view never
// loaded deletes it here. A bar inside a view is left to that view.
BookmarksViewController::~BookmarksViewController() {
    if (filterBar_ && !filterBar_->superview())
        delete filterBar_.data();
}

BookmarkSorting BookmarksViewController::sorting() const {
    // The cast gives null for another kind of source, and the sorting then counts as latest.
    const auto* source = dynamic_cast<const BookmarkFeedSource*>(feedSource().get());
    return source ? source->sorting : BookmarkSorting::latest;
}

void BookmarksViewController::setFeedSource(std::shared_ptr<const FeedSource> source) {
    // The base class takes the source first, because updateEmptyView reads the sorting back from
    // the feed source.
    FeedViewController::setFeedSource(std::move(source));
    updateEmptyView();
}

void BookmarksViewController::viewDidLoad() {
    FeedViewController::viewDidLoad();
    view()->addSubview(filterBar_);
    ui::LayoutConstraint::activate({
        filterBar_->topAnchor().constraintEqualTo(view()->topAnchor()),
        filterBar_->leftAnchor().constraintEqualTo(view()->leftAnchor()),
        filterBar_->rightAnchor().constraintEqualTo(view()->rightAnchor()),
    });
    ui::TableView* table = tableView();
    // The table now starts at the bottom of the bar instead of lying beneath it, and keeps the
    // other three edges of the view.
    replaceTableConstraints({
        table->topAnchor().constraintEqualTo(filterBar_->bottomAnchor()),
        table->leftAnchor().constraintEqualTo(view()->leftAnchor()),
        table->rightAnchor().constraintEqualTo(view()->rightAnchor()),
        table->bottomAnchor().constraintEqualTo(view()->bottomAnchor()),
    });
    // Each segment carries the raw value of its sorting, which filterBarValueChanged converts back
    // with fromRawValue.
    filterBar_->setItems({{V330::bookmarksLatestFilterTitle(), rawValue(BookmarkSorting::latest)},
                          {V330::bookmarksUnreadFilterTitle(), rawValue(BookmarkSorting::unread)}});
    // The bar shows the feed's own sorting from the start: the segment of that sorting, or none
    // for a sorting without a segment (the short list), rather than a first segment that the
    // feed does not follow.
    if (preSelectedSorting_) {
        filterBar_->select(rawValue(*preSelectedSorting_));
        // The selection is read back to see whether it took. For the short list no segment carries
        // the raw value, so whatever is selected cannot match and index -1 clears it.
        if (!filterBar_->selectedItem() ||
            filterBar_->selectedItem()->filter != rawValue(*preSelectedSorting_))
            filterBar_->segmentedControl()->setSelectedSegmentIndex(-1);
    }
    // So does the empty view.
    updateEmptyView();
    // Registered after the preselection, which sends nothing: setting up never switches feeds.
    filterBar_->addAction(ui::ControlEvent::ValueChanged,
                          boundTo(this, [this] { filterBarValueChanged(); }));
}

// Does nothing when no segment is selected or its filter is not the raw value of a sorting; the
// current feed then stays.
void BookmarksViewController::filterBarValueChanged() {
    const std::optional<BookmarksFilterBarItem> selected = filterBar_->selectedItem();
    if (!selected)
        return;
    const std::optional<BookmarkSorting> chosen = fromRawValue<BookmarkSorting>(selected->filter);
    if (!chosen)
        return;
    // The member id is carried over from the current source, so the feed stays with the same
    // member, while the program is read anew from the session.
    setFeedSource(std::make_shared<BookmarkFeedSource>(*chosen, feedSource()->advocateId,
                                                       SessionCache::sharedInstance().program()));
}

void BookmarksViewController::updateEmptyView() {
    // Asks the feed's sorting, not the selected segment, so the text matches the feed even when no
    // segment is selected. Sortings other than unread share the general empty feed.
    if (sorting() == BookmarkSorting::unread) {
        emptyView()->setConfig(EmptyFeedViewConfig{
            StringZR::capitalized(V330::youAreCaughtUp()),
            StringZR::capitalized(V330::wellGoOnAndFindSomethingElseToBookmark()),
            ui::Image::named(u"empty-bookmarks-icon"_qs)});
    } else {
        emptyView()->setConfig(EmptyFeedViewConfig::emptyFeed());
    }
}

void BookmarksViewController::viewWillAppear(bool animated) {
    FeedViewController::viewWillAppear(animated);
    ui::NavigationController* navigation = navigationController();
    // Outside a navigation stack there is no bar to adjust.
    if (!navigation)
        return;
    navigation->setNavigationBarHidden(false, animated);
    // Set at each appearance and emptied in viewWillDisappear, so the shared bar does not keep a
    // pointer to this screen's control. Other kinds of navigation bar skip this step.
    if (auto* bar = dynamic_cast<PassthroughNavigationBar*>(navigation->navigationBar()))
        bar->setPassthroughViews({filterBar_->segmentedControl()});
    // An empty image stands in for the bar's shadow here; viewWillDisappear passes nullopt
    // instead, which removes that image again.
    navigation->navigationBar()->setShadowImage(ui::Image());
}

// Undoes the passthrough views and the shadow for the next screen. The bar's visibility is not
// restored, so a screen that wants it hidden has to hide it itself.
void BookmarksViewController::viewWillDisappear(bool animated) {
    FeedViewController::viewWillDisappear(animated);
    ui::NavigationController* navigation = navigationController();
    if (!navigation)
        return;
    if (auto* bar = dynamic_cast<PassthroughNavigationBar*>(navigation->navigationBar()))
        bar->setPassthroughViews({});
    navigation->navigationBar()->setShadowImage(std::nullopt);
}

} // namespace ferrolin
