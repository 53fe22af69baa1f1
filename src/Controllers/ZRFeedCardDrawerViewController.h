// The details drawer of a content item: a white sheet over the dimmed screen with who published
// it, on which host and when, whether it is internal only, its channels and the first people
// who liked it. Guests and members still registering see a lock and what to do instead of the
// channels and likers. A channel, a liker or the count of likers opens its screen through the
// router once the drawer has closed. The background fades in, then the sheet springs up from
// below the screen; closing slides it down and fades the background out again.
//
// One per tool-bar actions object, reused for every item. The likes are fetched once per
// presentation; an answer for an item the drawer no longer shows is dropped. Main thread only.
#pragma once

#include "Models/ReactionModel.h"
#include "Views/LikesShortListView.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui {
class ImageView;
class Label;
class LayoutConstraint;
} // namespace ui

namespace ferrolin {

class ApplicationRouterProtocol;
class SessionCache;
class Tracker;
class ZRFeedContentItem;
class ZRReactionsAPIFactory;

/// What the drawer reaches; by default the router's store and clients
/// and the app's UI services.
struct CardDrawerServices {
    ZRReactionsAPIFactory* reactions = nullptr;
    SessionCache* session = nullptr;
    std::shared_ptr<Tracker> tracker;
};

class ZRFeedCardDrawerViewController : public ui::ViewController,
                                       public LikesShortListViewDelegate {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double horizontalMargin = 20;
        static constexpr double detailsTopWithoutTag = 25;
        static constexpr double detailsTopWithTag = 55;
        static constexpr double imageItemAvatarCornerRadius = 4;
        static constexpr double avatarCornerRadius = 15;
        /// The dimmed background fades in and out in this many seconds.
        static constexpr double fadeDuration = 0.2;
        /// The sheet slides in (on a spring) and out in this many seconds.
        static constexpr double slideDuration = 0.325;
        static constexpr double springDamping = 0.6;
        /// The likers that fit the row of the screen's width.
        static int likesPageSize();
    };

    explicit ZRFeedCardDrawerViewController(std::weak_ptr<ApplicationRouterProtocol> router,
                                            CardDrawerServices services = {});

    const std::shared_ptr<ZRFeedContentItem>& feedItem() const { return feedItem_; }
    /// Shows `item`; none clears it.
    void setFeedItem(std::shared_ptr<ZRFeedContentItem> item);
    bool isPresented() const { return isPresented_; }
    const std::vector<ReactionModel>& likesModel() const { return likesModel_; }

    void loadView() override;
    void viewDidLoad() override;

    void present(ui::ViewController* presenter);
    void dismissDrawer(std::function<void()> completion = {});
    /// Escape closes the drawer, as a tap above the sheet does.
    bool performEscape() override;

    void didTapMoreItem() override;
    void didTapItem(int index) override;
    void channelLinkTapped(const QUrl& url);

    ui::View* drawerView() const { return drawerView_; }
    ui::Label* sourceLabel() const { return sourceLabel_; }
    ui::Label* hostLabel() const { return hostLabel_; }
    ui::Label* internalContentLabel() const { return internalContentLabel_; }
    ui::Label* channelsLabel() const { return channelsLabel_; }
    ui::Label* inactiveUserLikesLabel() const { return inactiveUserLikesLabel_; }
    LikesShortListView* likesView() const { return likesView_; }

private:
    void configure(const ZRFeedContentItem& item);
    void loadLikes(const std::shared_ptr<ZRFeedContentItem>& item);
    ui::AttributedString lockedText(const QString& text, const ui::Color& color) const;
    /// Pins the sheet to the screen's bottom edge (`shown`) or just below it.
    void showSheet(bool shown);
    /// The sheet's slide up, once the drawer has faded in.
    void slideSheetIn();
    /// Dismisses the faded-out drawer, then runs `completion`.
    void fadedOut(const std::function<void()>& completion);

    std::weak_ptr<ApplicationRouterProtocol> router_;
    CardDrawerServices services_;
    std::shared_ptr<ZRFeedContentItem> feedItem_;
    std::vector<ReactionModel> likesModel_;
    bool fetchLikes_ = true;
    bool isPresented_ = false;
    bool closingByEscape_ = false;
    ui::View* drawerView_ = nullptr;
    ui::Label* internalContentLabel_ = nullptr;
    ui::Label* detailsTitleLabel_ = nullptr;
    ui::ImageView* sourceImageView_ = nullptr;
    ui::Label* sourceLabel_ = nullptr;
    ui::Label* hostLabel_ = nullptr;
    ui::Label* dateLabel_ = nullptr;
    ui::Label* channelsTitleLabel_ = nullptr;
    ui::Label* channelsLabel_ = nullptr;
    ui::Label* likesTitleLabel_ = nullptr;
    ui::Label* inactiveUserLikesLabel_ = nullptr;
    LikesShortListView* likesView_ = nullptr;
    std::shared_ptr<ui::LayoutConstraint> detailsTitleTopConstraint_;
    std::shared_ptr<ui::LayoutConstraint> sourceLabelCenterConstraint_;
    std::shared_ptr<ui::LayoutConstraint> sheetHiddenConstraint_;
    std::shared_ptr<ui::LayoutConstraint> sheetShownConstraint_;
};

} // namespace ferrolin
