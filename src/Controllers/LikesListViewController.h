// Everyone who liked a content item, 20 at a time in the service's order, with pull to refresh
// and a spinner under the last row while a page loads. Tapping a person opens their profile.
//
// Paging asks for the likers older than the last one shown; a page that repeats the last liker
// shown is appended after it, so nobody is listed twice at the seam. Completions hold the
// screen weakly. Main thread only.
#pragma once

#include "Models/ReactionModel.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <memory>
#include <vector>

namespace ui {
class ActivityIndicatorView;
}

namespace ferrolin {

class ApplicationRouterProtocol;
class Tracker;
class ZRFeedContentItem;
class ZRReactionsAPIFactory;
class ZRRefreshControl;
class ZRStatusAlertController;

/// What the screen reaches; by default the router's store and clients
/// and the app's UI services.
struct LikesListServices {
    ZRReactionsAPIFactory* reactions = nullptr;
    ZRStatusAlertController* alerts = nullptr;
    std::shared_ptr<Tracker> tracker;
};

class LikesListViewController : public ui::ViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double spinnerSize = 40;
        static constexpr double estimatedRowHeight = 72;
        static constexpr int pageSize = 20;
    };

    /// `reactions` are shown until the first page arrives; the router is held weakly.
    LikesListViewController(std::shared_ptr<ZRFeedContentItem> feedItem,
                            std::vector<ReactionModel> reactions,
                            std::weak_ptr<ApplicationRouterProtocol> router,
                            LikesListServices services = {});
    ~LikesListViewController() override;

    const std::vector<ReactionModel>& data() const { return data_; }
    ui::TableView* tableView() const { return tableView_; }
    ui::ActivityIndicatorView* bottomSpinner() const { return bottomSpinner_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    /// The first page; replaces the list.
    void fetchLikes();
    /// The next page, when the last row is in view and no page is on its way.
    void loadMoreLikes();
    /// Appends `page` after the last liker shown, leaving out what it repeats of the list.
    void appendLikes(const std::vector<ReactionModel>& page);

    int numberOfRowsInSection(ui::TableView*, int section) override;
    ui::TableViewCell* cellForRowAt(ui::TableView*, const ui::IndexPath& indexPath) override;
    std::optional<double> estimatedHeightForRowAt(ui::TableView*, const ui::IndexPath&) override;
    void didSelectRowAt(ui::TableView*, const ui::IndexPath& indexPath) override;
    void scrollViewDidEndDragging(ui::ScrollView*, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView*) override;

private:
    void pageEnded();
    void trackProfileTap(const ReactionModel& reaction, int position);
    void loadMoreIfDraggedTowardsTheEnd();

    std::vector<ReactionModel> data_;
    std::shared_ptr<ZRFeedContentItem> feedItem_;
    bool fetchedFromAPI_ = false;
    std::weak_ptr<ApplicationRouterProtocol> router_;
    LikesListServices services_;
    ui::TableView* tableView_ = nullptr;
    ui::ActivityIndicatorView* bottomSpinner_ = nullptr;
    ZRRefreshControl* refreshControl_ = nullptr;
};

} // namespace ferrolin
