/*
 * Shows a channel's feed under a banner from which the channel can be followed. channel_ is the
 * page's own copy of the channel, replaced by the observer of the stored record and by a follow's
 * answer; each banner refresh builds a new view model from it and the feed's items. Scrolling
 * drives the banner and, when pulled far enough, a refresh. A follow runs from toggleFollow() to
 * followSucceeded() or followFailed(), and followInFlight_ keeps the loading look through record
 * changes in between.
 */
#include "Controllers/Channel/ChannelViewController.h"

#include "Controllers/Channel/ChannelFollowing.h"
#include "Controllers/Feed/FeedController.h"
#include "Extensions/BoundToContext.h"
#include "Extensions/V330.h"
#include "Lib/ZRAnalytics.h"
#include "Models/ChannelObject.h"
#include "Models/FeedSource.h"
#include "Views/ZRRefreshControl.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

#include <algorithm>

namespace ferrolin {

/// The banner's delegate: holds the page weakly, so a tap after the page went does nothing.
class ChannelViewController::BannerOwner : public ChannelBannerViewDelegate {
public:
    explicit BannerOwner(ChannelViewController* page) : page_(page) {}
    void channelBannerViewDidTapBack(ChannelBannerView*) override {
        if (page_ && page_->navigationController())
            page_->navigationController()->popViewController(true);
    }
    // The banner's own flag is ignored: toggleFollow() takes the direction from the page's
    // channel.
    void channelBannerViewDidTapFollow(ChannelBannerView*, bool) override {
        if (page_)
            page_->toggleFollow();
    }

private:
    QPointer<ChannelViewController> page_;
};

// `source` is copied to the base class, not moved, because the next initializer still reads its
// channel.
ChannelViewController::ChannelViewController(std::shared_ptr<const FeedSource> source,
                                             std::shared_ptr<ZRFeedAPIFactory> feedApiFactory)
    : FeedViewController(source, std::move(feedApiFactory)),
      channel_(source ? source->channel : std::nullopt),
      bannerOwner_(std::make_shared<BannerOwner>(this)) {}

// The observer's callback works on this page, so the observation is ended with it.
ChannelViewController::~ChannelViewController() {
    if (notificationToken_)
        notificationToken_->invalidate();
}

// Created on first use with a model that has no items yet; later models come from
// bannerViewModel().
ChannelBannerView* ChannelViewController::bannerView() {
    if (!bannerView_)
        bannerView_ = new ChannelBannerView(ChannelBannerViewModel(channel_, std::nullopt),
                                            bannerOwner_, tableView());
    return bannerView_;
}

// Without a controller the items are nullopt, which the model can tell from the empty list of a
// feed that has none.
ChannelBannerViewModel ChannelViewController::bannerViewModel() const {
    return ChannelBannerViewModel(channel_, controller() ? std::optional(controller()->feedItems())
                                                         : std::nullopt);
}

void ChannelViewController::viewDidLoad() {
    FeedViewController::viewDidLoad();
    navigationItem().setBackButtonTitle(V330::profileBackButtonTitle());
    view()->addSubview(bannerView());
    // The inset leaves room for the expanded banner above the first row, and the negative offset
    // scrolls to the start of that room. With a height of 200 the inset would be 200 and the
    // offset -200, putting the first row right below the banner.
    const double top = ChannelBannerView::Constants::expandedHeight;
    tableView()->setContentInset(ui::EdgeInsets{top, 0, 0, 0});
    tableView()->setContentOffset(QPointF(0, -top));
    if (!channel_)
        return;
    // Only a stored channel can be observed; otherwise the page goes on with the copy from its
    // feed source.
    if (const std::optional<ChannelObject> stored = ChannelObject::channelObject(channel_->id)) {
        const ChannelObject record = *stored;
        notificationToken_ = record.object().observe(boundTo(
            this, [this](const objectdb::ObjectChange& change) { observeChannel(change); }));
    }
}

void ChannelViewController::viewWillAppear(bool animated) {
    FeedViewController::viewWillAppear(animated);
    if (ui::NavigationController* navigation = navigationController()) {
        // Kept so that viewWillDisappear() shows the bar again on the same controller it was
        // hidden on.
        hiddenBarOf_ = navigation;
        navigation->setNavigationBarHidden(true, animated);
    }
    bannerView()->setViewModel(bannerViewModel());
}

void ChannelViewController::viewWillDisappear(bool animated) {
    FeedViewController::viewWillDisappear(animated);
    // Back on the screen it was opened from, that screen's bar is there again (one that hides
    // its bar does so as it appears, after this); a screen pushed over the page sets its own.
    if (!hiddenBarOf_)
        return;
    // A page with another screen pushed over it is still in the stack, while a popped one is not.
    // The test relies on the stack having been changed before this method runs.
    const auto& stack = hiddenBarOf_->viewControllers();
    const bool left = std::none_of(stack.begin(), stack.end(),
                                   [this](const auto& entry) { return entry.get() == this; });
    if (left) {
        hiddenBarOf_->setNavigationBarHidden(false, animated);
        hiddenBarOf_ = nullptr;
    }
}

// The banner waits twice: for a later turn of the main queue, then for the items to be read.
// Refreshing at once could build it from the previous items.
void ChannelViewController::feedDidUpdate(const std::optional<ZRAPIError>& error) {
    FeedViewController::feedDidUpdate(error);
    // The request's page reaches the items through a read of the store that may still be
    // under way.
    foundation::DispatchQueue::main().async(
        boundTo(this, [this] { refreshBannerOnceItemsRead(); }));
}

void ChannelViewController::refreshBanner() {
    bannerView()->setViewModel(bannerViewModel());
}

void ChannelViewController::refreshBannerOnceItemsRead() {
    controller()->whenItemsRead(boundTo(this, [this] { refreshBanner(); }));
}

ui::StatusBarStyle ChannelViewController::preferredStatusBarStyle() const {
    return ui::StatusBarStyle::LightContent;
}

void ChannelViewController::contentOffsetChanged(const QPointF& offset) {
    ChannelBannerView* banner = bannerView();
    // Updated first, because the indicator insets below read the banner's height.
    banner->update(offset);
    if (ui::TableView* table = tableView())
        table->setScrollIndicatorInsets(ui::EdgeInsets{banner->frame().height(), 0, 0, 0});
    ZRRefreshControl* control = refreshControl();
    // The offset shrinks as the table is pulled down, so a value under the threshold means a long
    // enough pull. Further scroll calls of the same pull find the control refreshing and start
    // nothing.
    if (offset.y() < Constants::refreshThreshold && control && !control->isRefreshing()) {
        control->beginRefreshing();
        control->refreshPulled();
    }
}

// Asks for the opposite of the page's copy, so a followed channel is unfollowed. The copy itself
// is left alone until the answer, which means a failure has nothing to undo.
void ChannelViewController::toggleFollow() {
    if (!channel_)
        return;
    const bool follow = !channel_->following;
    followInFlight_ = true;
    bannerView()->setLoading(true);
    // Collected at the tap, so the event describes the page as it was then and its lambda does not
    // need the page.
    const QJsonObject properties = analyticsProperties();
    ChannelFollowing(
        ApplicationRouterProtocol::screenServicesOf(applicationRouter().get()).clients.channels,
        ZRAnalytics::shared())
        .setFollowing(
            QString::number(channel_->id), follow,
            [follow, properties] {
                return ChannelFollowing::Event{
                    QString::fromLatin1(follow ? followEvent : unfollowEvent), properties};
            },
            boundTo(this, [this, follow](const std::optional<ZRAPIError>& error) {
                if (error)
                    followFailed(*error);
                else
                    followSucceeded(follow);
            }));
}

// channel_ is used unchecked because toggleFollow() sends no request without a channel.
void ChannelViewController::followSucceeded(bool follow) {
    followInFlight_ = false;
    // The client stored the service's answer before calling back; a channel that is not stored
    // here takes the confirmed state as it is.
    if (const std::optional<ChannelObject> stored = ChannelObject::channelObject(channel_->id))
        channel_ = Channel(*stored);
    else
        channel_->following = follow;
    bannerView()->setLoading(false);
    refreshBanner();
}

// The page's copy was not touched by the request, so reloading the banner brings back the state it
// has there.
void ChannelViewController::followFailed(const ZRAPIError& error) {
    followInFlight_ = false;
    bannerView()->setLoading(false);
    bannerView()->reload();
    ZRStatusAlertController::shared().showError(error);
}

// Other kinds of change leave the last known channel on the page. The new values are read from the
// store by id, not taken from `change`.
void ChannelViewController::observeChannel(const objectdb::ObjectChange& change) {
    if (change.kind != objectdb::ObjectChange::Kind::Changed)
        return;
    const std::optional<ChannelObject> stored =
        channel_ ? ChannelObject::channelObject(channel_->id) : std::nullopt;
    if (!stored)
        return;
    channel_ = Channel(*stored);
    ChannelBannerView* banner = bannerView();
    // Other writes of the record (its feed's items) arrive while a follow runs; the loading
    // look ends with the request's answer, not with them.
    banner->setLoading(followInFlight_);
    banner->setViewModel(bannerViewModel());
    banner->reload();
    // A write of the record's items (a page stored, a card taken away) is still being read.
    if (controller()->isReadingItems())
        refreshBannerOnceItemsRead();
}

// Without a channel the name is sent as an empty string and the id key is left out.
QJsonObject ChannelViewController::analyticsProperties() const {
    QJsonObject properties{{u"location"_qs, u"channel"_qs},
                           {u"content_channel_name"_qs, channel_ ? channel_->name : QString()}};
    if (channel_)
        properties.insert(u"content_channel_id"_qs, channel_->id);
    if (feedSource() && feedSource()->advocateId)
        properties.insert(u"profile_id"_qs, *feedSource()->advocateId);
    return properties;
}

} // namespace ferrolin
