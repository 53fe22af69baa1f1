/*
 * Shows who liked one item, with data_ as the single list that the table reads and the fetches
 * write. fetchLikes swaps data_ for the first page, loadMoreLikes asks for what follows its last
 * entry, and appendLikes joins that page on. The bottom spinner also serves as a lock: while it
 * turns, loadMoreLikes does nothing, and pageEnded stops it on success and failure alike.
 * viewDidLoad has to run before either fetch, since they use the views it creates.
 */
#include "Controllers/LikesListViewController.h"

#include "API/ZRReactionsAPIFactory.h"
#include "Extensions/BoundToContext.h"
#include "Extensions/TableViewReusableView.h"
#include "Extensions/V320.h"
#include "Lib/ZRAnalytics.h"
#include "Models/ZRFeedContentItem.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "Views/LikesListItemViewModel.h"
#include "Views/LikesListViewCell.h"
#include "Views/ZRRefreshControl.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace ferrolin {

LikesListViewController::LikesListViewController(std::shared_ptr<ZRFeedContentItem> feedItem,
                                                 std::vector<ReactionModel> reactions,
                                                 std::weak_ptr<ApplicationRouterProtocol> router,
                                                 LikesListServices services)
    : data_(std::move(reactions)), feedItem_(std::move(feedItem)), router_(std::move(router)),
      services_(std::move(services)) {
    // Only services the caller left empty get a default. The lock uses router_ and not the
    // parameter, whose pointer has already been moved out.
    if (!services_.reactions)
        services_.reactions =
            ApplicationRouterProtocol::screenServicesOf(router_.lock().get()).clients.reactions;
    if (!services_.alerts)
        services_.alerts = &ZRStatusAlertController::shared();
    if (!services_.tracker)
        services_.tracker = ZRAnalytics::shared();
}

LikesListViewController::~LikesListViewController() = default;

void LikesListViewController::loadView() {
    setView(new ui::View(QRectF(QPointF(), ui::Screen::current().size)));
}

void LikesListViewController::viewDidLoad() {
    setTitle(V320::feedArticleCardLikesLabel());
    tableView_ = new ui::TableView(QRectF(), ui::TableView::Style::Plain);
    view()->addSubview(tableView_);
    ui::LayoutConstraint::activate({
        tableView_->leftAnchor().constraintEqualTo(view()->leftAnchor()),
        tableView_->rightAnchor().constraintEqualTo(view()->rightAnchor()),
        tableView_->topAnchor().constraintEqualTo(view()->topAnchor()),
        tableView_->bottomAnchor().constraintEqualTo(view()->bottomAnchor()),
    });
    registerCell<LikesListViewCell>(*tableView_);
    tableView_->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    refreshControl_ = new ZRRefreshControl(boundTo(this, [this] { fetchLikes(); }));
    tableView_->setRefreshControl(refreshControl_);
    bottomSpinner_ = new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::Gray);
    bottomSpinner_->setHidesWhenStopped(true);
    bottomSpinner_->setFrame(QRectF(0, 0, Constants::spinnerSize, Constants::spinnerSize));
    tableView_->setTableFooterView(bottomSpinner_);
    // The table holds both weakly; the screen is owned by whoever shows it.
    const auto self = std::static_pointer_cast<LikesListViewController>(shared_from_this());
    // Making self needs a shared_ptr to own this controller already, so this cannot be done in the
    // constructor.
    tableView_->setDataSource(self);
    tableView_->setDelegate(self);
}

void LikesListViewController::viewWillAppear(bool animated) {
    if (ui::NavigationController* navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void LikesListViewController::viewDidAppear(bool animated) {
    // fetchedFromAPI_ marks a request as sent, not as answered, so coming back from a profile does
    // not fetch again, even if that first request failed; pulling to refresh still does.
    if (!fetchedFromAPI_) {
        if (!bottomSpinner_->isAnimating())
            bottomSpinner_->startAnimating();
        fetchLikes();
    }
    // A row tapped earlier can still be selected when its profile closes; it is cleared here, as
    // the list comes back into view.
    if (const std::optional<ui::IndexPath> selected = tableView_->indexPathForSelectedRow())
        tableView_->deselectRow(*selected, animated);
}

void LikesListViewController::fetchLikes() {
    services_.reactions->fetchReactions(
        ZRReactionType::like, feedItem_->Id, Constants::pageSize, std::nullopt,
        boundTo(this, [this](const ZRReactionsAPIFactory::FetchResult& result) {
            if (const auto* page = std::get_if<std::vector<ReactionModel>>(&result)) {
                // The page is compared with the whole list. An unchanged first page leaves the
                // table alone, but with 40 rows loaded a page of 20 differs, so the list shrinks
                // to those 20 and later pages load again by scrolling.
                if (*page != data_) {
                    data_ = *page;
                    tableView_->reloadData();
                }
            } else {
                services_.alerts->showError(std::get<ZRAPIError>(result));
            }
            // Both indicators are stopped because either a pull or viewDidAppear may have started
            // this fetch.
            refreshControl_->endRefreshing();
            pageEnded();
        }));
    fetchedFromAPI_ = true;
}

void LikesListViewController::loadMoreLikes() {
    // An empty list is turned away too, as the request below takes its cursor from data_.back().
    if (refreshControl_->isRefreshing() || bottomSpinner_->isAnimating() || data_.empty())
        return;
    const std::vector<ui::IndexPath> visible = tableView_->indexPathsForVisibleRows();
    // Rows count from 0: with 20 likers, the last visible row has to be 19 for the next page to
    // load.
    if (visible.empty() || visible.back().row() + 1 != int(data_.size()))
        return;
    bottomSpinner_->startAnimating();
    services_.reactions->fetchReactions(
        ZRReactionType::like, feedItem_->Id, Constants::pageSize, QString::number(data_.back().id),
        boundTo(this, [this](const ZRReactionsAPIFactory::FetchResult& result) {
            if (const auto* page = std::get_if<std::vector<ReactionModel>>(&result))
                appendLikes(*page);
            else
                services_.alerts->showError(std::get<ZRAPIError>(result));
            pageEnded();
        }));
}

void LikesListViewController::appendLikes(const std::vector<ReactionModel>& page) {
    auto from = page.begin();
    if (!data_.empty()) {
        // With A, B, C shown, a page of B, C, D adds only D, because everything up to the match is
        // skipped. A page of just C adds nothing, and a page without C is added whole.
        const auto seam = std::find(page.begin(), page.end(), data_.back());
        if (seam != page.end())
            from = seam + 1;
    }
    if (from == page.end())
        return;
    data_.insert(data_.end(), from, page.end());
    tableView_->reloadData();
}

// Stopping the spinner is what lets loadMoreLikes run again, so a page that failed can be asked
// for again by another scroll.
void LikesListViewController::pageEnded() {
    if (bottomSpinner_->isAnimating())
        bottomSpinner_->stopAnimating();
}

int LikesListViewController::numberOfRowsInSection(ui::TableView*, int) {
    return int(data_.size());
}

// The cell class has to be registered first, which viewDidLoad does. at() throws for a row beyond
// data_, so the table must be reloaded when the list changes length.
ui::TableViewCell* LikesListViewController::cellForRowAt(ui::TableView*,
                                                         const ui::IndexPath& indexPath) {
    auto* cell = dequeueReusableCell<LikesListViewCell>(*tableView_, indexPath);
    cell->configure(LikesListItemViewModel(data_.at(size_t(indexPath.row()))));
    return cell;
}

std::optional<double> LikesListViewController::estimatedHeightForRowAt(ui::TableView*,
                                                                       const ui::IndexPath&) {
    return Constants::estimatedRowHeight;
}

void LikesListViewController::didSelectRowAt(ui::TableView*, const ui::IndexPath& indexPath) {
    // A copy, so the tracking after navigation still has this person if the list changes in
    // between.
    const ReactionModel reaction = data_.at(size_t(indexPath.row()));
    if (std::shared_ptr<ApplicationRouterProtocol> router = router_.lock())
        router->navigate(
            ApplicationRouterDestination::profile,
            ApplicationRouterTypedContext{{ApplicationRouterContextKey::reaction, reaction}}, true);
    if (reaction.privateProfile)
        tableView_->deselectRow(indexPath, true);
    trackProfileTap(reaction, indexPath.row());
}

void LikesListViewController::trackProfileTap(const ReactionModel& reaction, int position) {
    services_.tracker->track(u"Likes:Profile:tap"_qs,
                             QJsonObject{{u"location"_qs, u"likes"_qs},
                                         {u"content_id"_qs, feedItem_->Id},
                                         {u"feed_item_id"_qs, feedItem_->feedItemId},
                                         {u"position"_qs, position},
                                         {u"profile_id"_qs, reaction.userId}});
}

// While the table still glides, the rows in view are not final, so the check waits for
// scrollViewDidEndDecelerating.
void LikesListViewController::scrollViewDidEndDragging(ui::ScrollView*, bool willDecelerate) {
    if (!willDecelerate)
        loadMoreIfDraggedTowardsTheEnd();
}

void LikesListViewController::scrollViewDidEndDecelerating(ui::ScrollView*) {
    loadMoreIfDraggedTowardsTheEnd();
}

void LikesListViewController::loadMoreIfDraggedTowardsTheEnd() {
    // The finger last moved upwards, towards the end of the list.
    if (tableView_->panGestureRecognizer()->translation(tableView_->superview()).y() < 0)
        loadMoreLikes();
}

} // namespace ferrolin
