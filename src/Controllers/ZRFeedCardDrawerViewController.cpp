/*
 * Runs a sheet that slides up over a dimmed screen with the source, channels and likers of one
 * feed item. configure() fills it, whether the item arrives before or after the view loads, and
 * asks for the likers when the member is active. Opening fades the screen in and then slides the
 * sheet; closing goes the other way through dismissDrawer() and ends in fadedOut(), which drops
 * the item, so a new one must be set before the next showing. Taps that lead elsewhere pass their
 * navigation to dismissDrawer() as a completion.
 */
#include "Controllers/ZRFeedCardDrawerViewController.h"

#include "API/ZRReactionsAPIFactory.h"
#include "Extensions/BoundToContext.h"
#include "Extensions/DateFormatters.h"
#include "Extensions/ImageZR.h"
#include "Extensions/Localizable.h"
#include "Extensions/V320.h"
#include "Extensions/V331.h"
#include "Extensions/ZRUtilities.h"
#include "Lib/SessionCache.h"
#include "Lib/ZRAnalytics.h"
#include "Models/Channel.h"
#include "Models/FeedSource.h"
#include "Models/ZRFeedContentItem.h"
#include "Routing/ApplicationRouterProtocol.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/webimage/ImageManager.h"

#include <utility>

namespace ferrolin {
namespace {
const ui::Color drawerGrey = ui::Color::rgb255(129, 129, 129);

// Labels hold one line unless the caller raises the limit, as the channels label does.
ui::Label* drawerLabel(const ui::Font& font, const ui::Color& color = ui::Color::black()) {
    auto* label = new ui::Label;
    label->setFont(font);
    label->setTextColor(color);
    label->setNumberOfLines(1);
    return label;
}

// The view is emptied first, so a missing address or a failed load leaves it blank instead of
// showing an older picture. The callback is bound to the view because the load may finish after
// the view is gone.
void loadDrawerImage(ui::ImageView* view, const std::optional<QUrl>& url) {
    view->setImage(ui::Image());
    if (!url)
        return;
    webimage::ImageManager::shared()->loadImage(
        *url, 0,
        boundTo(view, [view](const ui::Image& image, const QByteArray&,
                             const std::optional<net::NetworkError>&,
                             webimage::ImageCache::CacheType, bool, const std::optional<QUrl>&) {
            if (!image.isNull())
                view->setImage(image);
        }));
}
} // namespace

// Counts how many liker items fit between the side margins, rounding down. If the margin were 15,
// the spacing 10 and the item 40, a 375 wide screen would give (375 - 30) / 50 = 6.9, so 6. The
// static keeps the first result, so a later change of the screen's width does not alter it.
int ZRFeedCardDrawerViewController::Constants::likesPageSize() {
    static const int size =
        int((ui::Screen::current().size.width() - 2 * horizontalMargin) /
            (LikesShortListView::Constants::itemSpacing + LikesShortListView::Constants::itemSize));
    return size;
}

ZRFeedCardDrawerViewController::ZRFeedCardDrawerViewController(
    std::weak_ptr<ApplicationRouterProtocol> router, CardDrawerServices services)
    : router_(std::move(router)), services_(std::move(services)) {
    // Services passed by the caller are kept; only the missing ones are filled in. The router is
    // held weakly and may already be gone, in which case null is passed on here.
    if (!services_.reactions)
        services_.reactions =
            ApplicationRouterProtocol::screenServicesOf(router_.lock().get()).clients.reactions;
    if (!services_.session)
        services_.session = &SessionCache::sharedInstance();
    if (!services_.tracker)
        services_.tracker = ZRAnalytics::shared();
}

void ZRFeedCardDrawerViewController::setFeedItem(std::shared_ptr<ZRFeedContentItem> item) {
    feedItem_ = std::move(item);
    // Before the view loads the labels do not exist, so the item is only stored and viewDidLoad
    // configures from it. A null item is stored too, but leaves the labels as they were.
    if (feedItem_ && isViewLoaded())
        configure(*feedItem_);
}

void ZRFeedCardDrawerViewController::loadView() {
    setView(new ui::View(QRectF(QPointF(), ui::Screen::current().size)));
}

void ZRFeedCardDrawerViewController::viewDidLoad() {
    ui::View* root = view();
    root->setBackgroundColor(ui::Color::black().withAlpha(0.7));
    // The location is measured from the sheet's own top edge. With that edge at 500 on the screen,
    // a touch at 480 gives y = -20 and closes the drawer, while one at 520 gives 20 and does
    // nothing.
    auto tap = std::make_shared<ui::TapGestureRecognizer>(
        boundTo(this, [this](ui::GestureRecognizer& tap) {
            // Only a tap above the sheet closes the drawer.
            if (tap.location(drawerView_).y() < 0)
                dismissDrawer();
        }));
    root->addGestureRecognizer(tap);

    drawerView_ = new ui::View;
    drawerView_->setBackgroundColor(ui::Color::whiteColor());
    root->addSubview(drawerView_);
    internalContentLabel_ = drawerLabel(ui::Font::boldSystem(15));
    internalContentLabel_->setTextAlignment(ui::TextAlignment::Center);
    internalContentLabel_->setBackgroundColor(ui::Color::rgb255(250, 250, 250));
    internalContentLabel_->setCornerRadius(3);
    internalContentLabel_->setBorderWidth(1);
    internalContentLabel_->setBorderColor(ui::Color::white(0.924));
    detailsTitleLabel_ = drawerLabel(ui::Font::boldSystem(12));
    detailsTitleLabel_->setText(V320::feedCardDrawerArticleDetailsLabel().toUpper());
    sourceImageView_ = new ui::ImageView;
    sourceImageView_->setBackgroundColor(ui::Color::whiteColor());
    sourceImageView_->setCornerRadius(Constants::avatarCornerRadius);
    sourceImageView_->setClipsToBounds(true);
    sourceLabel_ = drawerLabel(ui::Font::system(14));
    hostLabel_ = drawerLabel(ui::Font::system(11), ui::Color::black().withAlpha(0.5));
    dateLabel_ = drawerLabel(ui::Font::system(14));
    dateLabel_->setTextAlignment(ui::TextAlignment::Right);
    channelsTitleLabel_ = drawerLabel(ui::Font::boldSystem(12));
    channelsTitleLabel_->setText(V320::channels().toUpper());
    channelsLabel_ = drawerLabel(ui::Font::system(14));
    channelsLabel_->setNumberOfLines(5);
    channelsLabel_->onLinkTapped =
        boundTo(this, [this](const QUrl& url) { channelLinkTapped(url); });
    likesTitleLabel_ = drawerLabel(ui::Font::boldSystem(12));
    likesTitleLabel_->setText(V320::feedArticleCardLikesLabel().toUpper());
    inactiveUserLikesLabel_ = drawerLabel(ui::Font::system(11), drawerGrey);
    likesView_ = new LikesShortListView;
    likesView_->setDelegate(this);
    // Subviews are added before the constraints below are activated, since those tie them to the
    // sheet and to each other.
    for (ui::View* subview : std::initializer_list<ui::View*>{
             internalContentLabel_, detailsTitleLabel_, sourceImageView_, sourceLabel_, hostLabel_,
             dateLabel_, channelsTitleLabel_, channelsLabel_, likesTitleLabel_,
             inactiveUserLikesLabel_, likesView_})
        drawerView_->addSubview(subview);

    const double margin = Constants::horizontalMargin;
    // The sheet waits below the screen until the drawer slides it in.
    sheetHiddenConstraint_ = drawerView_->topAnchor().constraintEqualTo(root->bottomAnchor());
    // Only created here and left out of the list below; showSheet(true) turns it on. Together with
    // the hidden constraint it would put the sheet's top and bottom on the same line and squeeze
    // it to no height.
    sheetShownConstraint_ = drawerView_->bottomAnchor().constraintEqualTo(root->bottomAnchor());
    // Kept in a member because configure() changes its constant to make room for the tag above the
    // title.
    detailsTitleTopConstraint_ = detailsTitleLabel_->topAnchor().constraintEqualTo(
        drawerView_->topAnchor(), Constants::detailsTopWithoutTag);
    // The source name sits 6 above the picture's centre and the host 6 below it, as two lines.
    // configure() sets this constant to 0 when there is no host, which centres the name alone.
    sourceLabelCenterConstraint_ =
        sourceLabel_->centerYAnchor().constraintEqualTo(sourceImageView_->centerYAnchor(), -6);
    // The sheet has no height of its own: it follows from the unbroken chain between its top and
    // the likes list, which ends 20 above its bottom. From the details title down, the fixed parts
    // add up to 194, to which come the title's top offset and the height of the channels label, so
    // more channel lines make a taller sheet. Taking a link out of the chain leaves the height
    // open. The inactive-likes label hangs beside this chain, at the same top as the likes list.
    ui::LayoutConstraint::activate({
        drawerView_->leftAnchor().constraintEqualTo(root->leftAnchor()),
        drawerView_->rightAnchor().constraintEqualTo(root->rightAnchor()),
        sheetHiddenConstraint_,
        internalContentLabel_->heightAnchor().constraintEqualToConstant(30),
        internalContentLabel_->leftAnchor().constraintEqualTo(drawerView_->leftAnchor(), margin),
        internalContentLabel_->rightAnchor().constraintEqualTo(drawerView_->rightAnchor(), -margin),
        internalContentLabel_->topAnchor().constraintEqualTo(drawerView_->topAnchor(), 15),
        detailsTitleLabel_->leftAnchor().constraintEqualTo(drawerView_->leftAnchor(), margin),
        detailsTitleTopConstraint_,
        detailsTitleLabel_->heightAnchor().constraintEqualToConstant(14),
        sourceImageView_->leftAnchor().constraintEqualTo(drawerView_->leftAnchor(), margin),
        sourceImageView_->topAnchor().constraintEqualTo(detailsTitleLabel_->bottomAnchor(), 10),
        sourceImageView_->widthAnchor().constraintEqualToConstant(30),
        sourceImageView_->heightAnchor().constraintEqualToConstant(30),
        sourceLabel_->leftAnchor().constraintEqualTo(sourceImageView_->rightAnchor(), 5),
        sourceLabelCenterConstraint_,
        hostLabel_->leftAnchor().constraintEqualTo(sourceImageView_->rightAnchor(), 5),
        hostLabel_->centerYAnchor().constraintEqualTo(sourceImageView_->centerYAnchor(), 6),
        dateLabel_->rightAnchor().constraintEqualTo(drawerView_->rightAnchor(), -margin),
        dateLabel_->centerYAnchor().constraintEqualTo(sourceImageView_->centerYAnchor()),
        dateLabel_->leftAnchor().constraintGreaterThanOrEqualTo(sourceLabel_->rightAnchor(), 20),
        dateLabel_->leftAnchor().constraintGreaterThanOrEqualTo(hostLabel_->rightAnchor(), 20),
        channelsTitleLabel_->leftAnchor().constraintEqualTo(drawerView_->leftAnchor(), margin),
        channelsTitleLabel_->topAnchor().constraintEqualTo(sourceImageView_->bottomAnchor(), 15),
        channelsTitleLabel_->heightAnchor().constraintEqualToConstant(15),
        channelsLabel_->leftAnchor().constraintEqualTo(drawerView_->leftAnchor(), margin),
        channelsLabel_->rightAnchor().constraintEqualTo(drawerView_->rightAnchor(), -margin),
        channelsLabel_->topAnchor().constraintEqualTo(channelsTitleLabel_->bottomAnchor(), 5),
        likesTitleLabel_->leftAnchor().constraintEqualTo(drawerView_->leftAnchor(), margin),
        likesTitleLabel_->topAnchor().constraintEqualTo(channelsLabel_->bottomAnchor(), 10),
        likesTitleLabel_->heightAnchor().constraintEqualToConstant(15),
        inactiveUserLikesLabel_->topAnchor().constraintEqualTo(likesTitleLabel_->bottomAnchor(), 5),
        inactiveUserLikesLabel_->leftAnchor().constraintEqualTo(likesTitleLabel_->leftAnchor()),
        inactiveUserLikesLabel_->rightAnchor().constraintEqualTo(drawerView_->rightAnchor(),
                                                                 -margin),
        likesView_->centerXAnchor().constraintEqualTo(drawerView_->centerXAnchor()),
        likesView_->widthAnchor().constraintEqualToConstant(root->bounds().width() - 2 * margin),
        likesView_->topAnchor().constraintEqualTo(likesTitleLabel_->bottomAnchor(), 5),
        likesView_->heightAnchor().constraintEqualToConstant(55),
        likesView_->bottomAnchor().constraintEqualTo(drawerView_->bottomAnchor(), -20),
    });
    // Attached to the root view, so a downward swipe closes the drawer from the dimmed area as
    // well as from the sheet.
    auto swipe = std::make_shared<ui::SwipeGestureRecognizer>(
        boundTo(this, [this](ui::GestureRecognizer&) { dismissDrawer(); }));
    swipe->setDirection(ui::SwipeGestureRecognizer::Down);
    root->addGestureRecognizer(swipe);
    if (feedItem_)
        configure(*feedItem_);
}

// Needs the views built by viewDidLoad, so both callers make sure of that first. It rewrites
// texts, offsets and hidden flags in both directions, because the same views may have shown
// another item before.
void ZRFeedCardDrawerViewController::configure(const ZRFeedContentItem& item) {
    // A submitted item shows its submitter's avatar; when that has no picture, its colour fills
    // the square instead. Other items, and submitted ones without an avatar, use the source's
    // image on white.
    if (item.isSubmitted() && item.sourceAvatar) {
        sourceImageView_->setBackgroundColor(item.sourceAvatar->url ? ui::Color::whiteColor()
                                                                    : item.sourceAvatar->color);
        loadDrawerImage(sourceImageView_, item.sourceAvatar->url);
    } else {
        // An item without a picture of its source shows none, never the previous item's.
        sourceImageView_->setBackgroundColor(ui::Color::whiteColor());
        loadDrawerImage(sourceImageView_, item.sourceImageUrl);
    }
    sourceImageView_->setCornerRadius(item.type == ZRFeedItemType::content_image
                                          ? Constants::imageItemAvatarCornerRadius
                                          : Constants::avatarCornerRadius);
    sourceLabel_->setText(item.sourceDisplayName(SessionCache::sharedInstance().program()));
    sourceLabelCenterConstraint_->setConstant(item.contentHost.isEmpty() ? 0 : -6);
    hostLabel_->setText(item.contentHost);
    dateLabel_->setText(DateFormatters::drawer().string(item.publishedAt));
    // The tag marks items that cannot be shared. It takes up 15 to 45 below the sheet's top, so
    // the title's offset further down has to switch together with its visibility.
    internalContentLabel_->setHidden(item.canShare);
    ui::AttributedString internal =
        lockedText(Localizable::feedNoShareTitle().toUpper(), ui::Color::black());
    internalContentLabel_->setAttributedText(internal);
    detailsTitleTopConstraint_->setConstant(item.canShare ? Constants::detailsTopWithoutTag
                                                          : Constants::detailsTopWithTag);

    const std::optional<ProgramMembership>& membership = services_.session->programMembership();
    // A missing membership counts as active; only a known status other than active replaces the
    // channels and likes with locked texts.
    const bool active = !membership || membership->status == UserStatus::active;
    if (active) {
        channelsLabel_->setAttributedText(item.channelsAttributedText());
        inactiveUserLikesLabel_->setHidden(true);
        loadLikes(feedItem_);
    } else {
        // Any other inactive status gets the registering texts. No likes are requested on this
        // path.
        const bool guest = membership->status == UserStatus::guest;
        channelsLabel_->setAttributedText(
            lockedText(guest ? V331::feedArticleCardGuestChannelsLabel()
                             : V331::feedArticleCardRegisteringChannelsLabel(),
                       drawerGrey));
        inactiveUserLikesLabel_->setAttributedText(
            lockedText(guest ? V331::feedArticleCardGuestLikesLabel()
                             : V331::feedArticleCardRegisteringLikesLabel(),
                       drawerGrey));
        inactiveUserLikesLabel_->setHidden(false);
    }
}

// Puts a lock picture in front of the text, both in the same colour. If tinting yields nothing,
// the untinted lock is used.
ui::AttributedString ZRFeedCardDrawerViewController::lockedText(const QString& text,
                                                                const ui::Color& color) const {
    const ui::Font font = ui::Font::system(11);
    const ui::Image lock = ui::Image::named(u"big_lock"_qs);
    const ui::Image tinted = ImageZR::tinted(lock, color).value_or(lock);
    const double capHeight = font.metrics().capHeight();
    // Scales the lock to the height of a capital letter and keeps its proportions: a 20 by 40
    // picture at a cap height of 8 becomes 4 by 8. An empty picture gets an empty size, which also
    // avoids dividing by a zero height.
    const QSizeF size =
        lock.size().isEmpty()
            ? QSizeF()
            : QSizeF(capHeight * lock.size().width() / lock.size().height(), capHeight);
    ui::AttributedString result = ZRUtilities::attributedStringWithImage(tinted, size, font, 0);
    ui::TextAttributes attributes;
    attributes.font = font;
    attributes.foregroundColor = color;
    result.append(u" "_qs + text, attributes);
    return result;
}

// fetchLikes_ allows one request per showing: it is cleared once the request is made, also if that
// later fails, and set again in fadedOut().
void ZRFeedCardDrawerViewController::loadLikes(const std::shared_ptr<ZRFeedContentItem>& item) {
    if (!fetchLikes_ || !item)
        return;
    likesView_->showLoading();
    // The callback keeps its own reference to the item, which stays valid and can be compared with
    // feedItem_ even after the drawer has let go of it.
    services_.reactions->fetchReactions(
        ZRReactionType::like, item->Id, Constants::likesPageSize(), std::nullopt,
        boundTo(this, [this, item](const ZRReactionsAPIFactory::FetchResult& result) {
            // An answer for another item than the one shown now is dropped.
            if (feedItem_ != item)
                return;
            // A failed request ends as an empty list, which also takes the place of the loading
            // state. The total still comes from the item, not from the number of likers received.
            const auto* likers = std::get_if<std::vector<ReactionModel>>(&result);
            likesModel_ = likers ? *likers : std::vector<ReactionModel>();
            likesView_->configure(LikesShortListViewModel(likesModel_, item->likesCount(),
                                                          Constants::likesPageSize()));
        }));
    fetchLikes_ = false;
}

// The drawer must be owned by a shared_ptr, because shared_from_this() throws otherwise. Without a
// presenter nothing happens.
void ZRFeedCardDrawerViewController::present(ui::ViewController* presenter) {
    if (!presenter)
        return;
    // Asking for the view loads it if needed, so the sheet is built and configured before it is
    // shown. It starts transparent and is presented without animation, leaving the fade and the
    // slide that follows to the drawer itself.
    view()->setAlpha(0);
    setModalPresentationStyle(ui::ModalPresentationStyle::OverFullScreen);
    presenter->present(shared_from_this(), false, boundTo(this, [this] {
                           ui::AnimationOptions fade;
                           fade.curve = ui::AnimationCurve::EaseIn;
                           ui::animate(Constants::fadeDuration, 0, fade,
                                       boundTo(this, [this] { view()->setAlpha(1); }),
                                       boundTo(this, [this](bool) { slideSheetIn(); }));
                       }));
}

// The constraints are swapped first and layoutIfNeeded() runs inside the animation, so the move to
// the new position is what gets animated. isPresented_ turns true only when the spring has
// finished.
void ZRFeedCardDrawerViewController::slideSheetIn() {
    showSheet(true);
    ui::animateWithSpring(Constants::slideDuration, 0, Constants::springDamping, 0,
                          boundTo(this, [this] { view()->layoutIfNeeded(); }),
                          boundTo(this, [this](bool) { isPresented_ = true; }));
}

void ZRFeedCardDrawerViewController::showSheet(bool shown) {
    if (!drawerView_)
        return;
    // Deactivated first, so that the two never hold at once.
    (shown ? sheetHiddenConstraint_ : sheetShownConstraint_)->setActive(false);
    (shown ? sheetShownConstraint_ : sheetHiddenConstraint_)->setActive(true);
}

// Slides the sheet out, then fades the screen, then calls fadedOut(). The completion travels
// through both animations and runs only after the dismissal.
void ZRFeedCardDrawerViewController::dismissDrawer(std::function<void()> completion) {
    showSheet(false);
    ui::AnimationOptions easeOut;
    easeOut.curve = ui::AnimationCurve::EaseOut;
    ui::animate(Constants::slideDuration, 0, easeOut,
                boundTo(this, [this] { view()->layoutIfNeeded(); }),
                boundTo(this, [this, easeOut, completion = std::move(completion)](bool) {
                    // Started from the slide's end callback so that the two stages follow each
                    // other. The finished flag is ignored, so the drawer goes on closing whichever
                    // value it has.
                    ui::animate(Constants::fadeDuration, 0, easeOut,
                                boundTo(this, [this] { view()->setAlpha(0); }),
                                boundTo(this, [this, completion](bool) { fadedOut(completion); }));
                }));
}

bool ZRFeedCardDrawerViewController::performEscape() {
    // A second Escape while the sheet slides out closes nothing more.
    if (!std::exchange(closingByEscape_, true))
        dismissDrawer();
    return true;
}

void ZRFeedCardDrawerViewController::fadedOut(const std::function<void()>& completion) {
    // The caller's completion runs once the drawer is dismissed, also when it is gone by then.
    auto reset = boundTo(this, [this] {
        // Back to the starting state, ready for another showing. Clearing feedItem_ also makes a
        // late likes answer fail its item check, so it is dropped.
        isPresented_ = false;
        closingByEscape_ = false;
        feedItem_.reset();
        fetchLikes_ = true;
    });
    // The state is reset before the completion runs, so a completion that needs the item or the
    // likers has to bring its own copies.
    dismiss(false, [reset, completion]() mutable {
        reset();
        if (completion)
            completion();
    });
}

void ZRFeedCardDrawerViewController::didTapMoreItem() {
    if (!feedItem_)
        return;
    std::weak_ptr<ApplicationRouterProtocol> router = router_;
    // Copied now because fadedOut() clears feedItem_ before the navigation runs. The lambda holds
    // no pointer to the drawer, and the weak router means that no navigation takes place if the
    // router has gone by then.
    const auto item = feedItem_;
    const QList<ReactionModel> likers(likesModel_.begin(), likesModel_.end());
    dismissDrawer([router, item, likers] {
        if (auto strong = router.lock())
            strong->navigate(
                ApplicationRouterDestination::likesList,
                ApplicationRouterTypedContext{{ApplicationRouterContextKey::reactions, likers},
                                              {ApplicationRouterContextKey::feedItem, item}},
                true);
    });
    // Recorded at the tap, without waiting for the drawer to close.
    services_.tracker->track(u"ContentCard:Likes:seeall"_qs, QJsonObject());
}

void ZRFeedCardDrawerViewController::didTapItem(int index) {
    // Tapped positions refer to the likers last received. With three of them 0 to 2 are accepted,
    // while 3 or a negative index is ignored and the drawer stays open.
    if (index < 0 || size_t(index) >= likesModel_.size())
        return;
    // A copy, so the profile opens for the liker that was tapped even if the list changes while
    // the drawer closes.
    const ReactionModel liker = likesModel_[size_t(index)];
    std::weak_ptr<ApplicationRouterProtocol> router = router_;
    dismissDrawer([router, liker] {
        if (auto strong = router.lock())
            strong->navigate(
                ApplicationRouterDestination::profile,
                ApplicationRouterTypedContext{{ApplicationRouterContextKey::reaction, liker}},
                true);
    });
    services_.tracker->track(u"ContentCard:Likes:Profile:tap"_qs, QJsonObject());
}

void ZRFeedCardDrawerViewController::channelLinkTapped(const QUrl& url) {
    // A link without a host names no channel, so the drawer stays open.
    if (url.host().isEmpty())
        return;
    std::weak_ptr<ApplicationRouterProtocol> router = router_;
    const QString host = url.host();
    // The host is read as the channel's id only after the drawer has closed. A host such as "news"
    // is not a number, so no channel is looked up and the tap merely closes the drawer; an unknown
    // id or a router that is gone ends the same way.
    dismissDrawer([router, host] {
        bool isNumber = false;
        const qint64 id = host.toLongLong(&isNumber);
        const std::optional<Channel> channel = isNumber ? Channel::channel(id) : std::nullopt;
        auto strong = router.lock();
        if (!channel || !strong)
            return;
        // The program is read from the session at this point, so the channel opens with the one
        // current after the dismissal.
        strong->navigate(
            ApplicationRouterDestination::channel,
            ApplicationRouterTypedContext{{ApplicationRouterContextKey::feedSource,
                                           FeedSource(FeedType::channel, channel, std::nullopt,
                                                      SessionCache::sharedInstance().program())}},
            true);
    });
}

} // namespace ferrolin
