/*
 * Plays a video inside its card by laying a player under the preview and fading the preview away.
 * `isPlaying_` is the card's own record of this: `playInPlace` sets it, and a pause, the video's
 * end or a failed load clears it, each through `setPlaying` so that the flag and the fade change
 * together. Requests meant for many cards arrive as notifications, while the card's own player
 * reports through `onEnded` and the delegate call.
 */
#include "Views/NativeVideoContentCard.h"

#include "Extensions/BoundToContext.h"
#include "Lib/FeedItemTrackingProperties.h"
#include "Lib/ZRAnalytics.h"
#include "Models/ZRFeedVideoItem.h"
#include "Views/CardActionsController.h"
#include "Views/FeedContentCardViewModel.h"
#include "platform/ui/Animation.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"

#include <QJsonObject>

namespace ferrolin {
namespace {

constexpr double previewFadeDuration = 0.3;

} // namespace

NativeVideoContentCard::NativeVideoContentCard(Style style, const QString& reuseIdentifier)
    : VideoContentCard(style, reuseIdentifier, DeferSetup()),
      videoController_(std::make_shared<NativeVideoViewController>(false)) {
    // The setup overrides below use `videoController_`, which does not exist while the base
    // constructor runs, and virtual calls made there would not reach them. Setup therefore waits
    // until this point.
    finishSetup();
    auto& center = foundation::NotificationCenter::defaultCenter();
    observers_.push_back(
        center.addObserver(NativeVideoViewController::pauseNotification, nullptr,
                           boundTo(this, [this](const foundation::Notification& notification) {
                               playerDidPauseVideo(notification);
                           })));
    // This loads without playing, so the preview and `isPlaying_` stay as they are.
    observers_.push_back(center.addObserver(
        NativeVideoViewController::loadVideoNotification, nullptr,
        boundTo(this, [this](const foundation::Notification&) { videoController_->loadVideo(); })));
    videoController_->delegate = this;
    // Only the preview has to return: the controller has already paused its player and rewinds it
    // afterwards. Calling `pause` here would drop the loaded video.
    videoController_->onEnded = boundTo(this, [this] { setPlaying(false); });
    // Only the play symbol starts the video (and opens the item).
    mainContainer()->removeGestureRecognizer(cardTapGestureRecognizer().get());
    playImageView()->addGestureRecognizer(cardTapGestureRecognizer());
    ui::ImageView* play = playImageView();
    // Refuses the tap should the recognizer ever be attached to a view other than the play symbol.
    cardTapGestureRecognizer()->shouldBegin = [play](ui::GestureRecognizer& recognizer) {
        return recognizer.view() == play;
    };
}

NativeVideoContentCard::~NativeVideoContentCard() {
    for (auto token : observers_)
        foundation::NotificationCenter::defaultCenter().removeObserver(token);
    // The controller is held by a shared pointer and may outlive the card, while its delegate is a
    // plain pointer that would be left dangling.
    videoController_->delegate = nullptr;
}

void NativeVideoContentCard::setupViews() {
    VideoContentCard::setupViews();
    // Under the preview, which hides it until the video plays.
    ui::View* player = videoController_->view();
    mainContainer()->insertSubviewBelow(player, previewContainer());
}

void NativeVideoContentCard::setupConstraints() {
    VideoContentCard::setupConstraints();
    ui::View* player = videoController_->view();
    ui::View* preview = previewContainer();
    // The player takes its size and place from the preview alone, so both cover the same area and
    // nothing shifts during the fade.
    ui::LayoutConstraint::activate({
        player->topAnchor().constraintEqualTo(preview->topAnchor()),
        player->leftAnchor().constraintEqualTo(preview->leftAnchor()),
        player->rightAnchor().constraintEqualTo(preview->rightAnchor()),
        player->bottomAnchor().constraintEqualTo(preview->bottomAnchor()),
    });
}

void NativeVideoContentCard::setItem(std::shared_ptr<ZRFeedItem> item) {
    // The table hands a playing card out again when it reloads its rows: it goes on playing
    // when it shows the same item, and stops before it shows another.
    const std::shared_ptr<ZRFeedItem>& shown = this->item();
    // Comes before the base class takes the new item, because the comparison needs the one still
    // on the card. Id 7 followed by 7 plays on; 7 followed by 8, or by null, stops.
    if (!shown || !item || shown->Id != item->Id)
        pauseIfPlaying();
    VideoContentCard::setItem(item);
    if (auto video = std::dynamic_pointer_cast<ZRFeedVideoItem>(item))
        videoController_->setItem(std::move(video));
}

ui::TapGestureRecognizer* NativeVideoContentCard::choosingTap() const {
    return cardTapGestureRecognizer().get();
}

void NativeVideoContentCard::setPlaying(bool playing) {
    // The flag changes at once and the preview follows, so `isPlaying` already gives the new state
    // during the fade.
    isPlaying_ = playing;
    ui::animate(previewFadeDuration,
                boundTo(this, [this, playing] { setPreviewAlpha(playing ? 0.0 : 1.0); }));
}

void NativeVideoContentCard::setPreviewAlpha(double alpha) {
    previewContainer()->setAlpha(alpha);
}

// The tap is reported even when the video is unpublished or already playing, and the video can
// start even when there is nobody to report to.
void NativeVideoContentCard::cardTapped() {
    if (viewModel() && cardActionsController())
        cardActionsController()->contentCardTapped(viewModel()->item());
    playInPlace();
}

void NativeVideoContentCard::playInPlace() {
    const auto* video = dynamic_cast<const ZRFeedVideoItem*>(item().get());
    // The cast gives null for a missing item as well as for one that is not a video.
    if (!video || !video->isPublished() || isPlaying_)
        return;
    // Set before `play`: should a failed load be reported before that call returns,
    // `videoLoadingFailed` brings the preview back only if the flag is already set.
    setPlaying(true);
    videoController_->play();
}

void NativeVideoContentCard::pauseIfPlaying() {
    // An idle card leaves here, so a pause sent to all cards neither fades its preview again nor
    // clears a video loaded ahead.
    if (!isPlaying_)
        return;
    videoController_->pause();
    setPlaying(false);
}

void NativeVideoContentCard::playerDidPauseVideo(const foundation::Notification& notification) {
    const QVariant exclude = notification.userInfo.value(u"exclude_id"_qs);
    std::optional<qint64> excluded;
    // A missing id, or one of another type, leaves `excluded` empty, which means that no item is
    // spared.
    if (exclude.typeId() == QMetaType::LongLong || exclude.typeId() == QMetaType::Int)
        excluded = exclude.toLongLong();
    const std::optional<qint64> own = item() ? std::optional<qint64>(item()->Id) : std::nullopt;
    // With 7 excluded, the card of item 7 plays on and the card of item 9 pauses. With nothing
    // excluded, a card that has an item pauses, while a card without one compares empty with empty
    // and returns.
    if (excluded == own)
        return;
    pauseIfPlaying();
}

void NativeVideoContentCard::videoLoadingFailed(const std::optional<ZRAPIError>& error) {
    const auto* video = dynamic_cast<const ZRFeedVideoItem*>(item().get());
    if (!video)
        return;
    // Nothing plays under the preview: it shows again.
    if (isPlaying_)
        setPlaying(false);
    QMap<QString, QString> properties;
    if (cardActionsController()) {
        if (const auto tracking = cardActionsController()->trackingProperties()) {
            const QJsonObject values =
                tracking->properties(*video, cardActionsController()->position(item()));
            for (auto it = values.begin(); it != values.end(); ++it)
                properties.insert(it.key(), it.value().toVariant().toString());
        }
    }
    // Added last, so it replaces a tracking property that has the same key.
    properties.insert(u"error"_qs, error ? error->title() : QString());
    ZRAnalytics::shared()->track(u"ContentVideo:error"_qs, std::nullopt, properties);
}

} // namespace ferrolin
