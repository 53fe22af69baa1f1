/*
 * Lays out the avatar, its spinner and the upload button in the constructor and starts loading the
 * current picture there. After that the owner drives the view: a tap is passed to the delegate,
 * `startLoading` empties the picture, and `setAvatar` shows a new one and marks it as changed. The
 * picture in the image view is itself the state that `changedAvatarImage` reports, together with
 * that mark.
 */
#include "Views/ProfileEdit/ProfileAvatarHeaderView.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/ColorPalette.h"
#include "Lib/SessionCache.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

ProfileAvatarHeaderView::ProfileAvatarHeaderView(
    const std::optional<QUrl>& avatarUrl,
    const std::shared_ptr<ProfileAvatarHeaderViewDelegate>& delegate)
    : ui::TableViewHeaderFooterView(QString::fromLatin1(Constants::keptIdentifier)),
      delegate_(delegate), avatarImageView_(new ui::ImageView()),
      avatarSpinner_(new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::Gray)),
      uploadButton_(new ui::Button()), avatarLoad_(avatarImageView_) {
    // The colour is read once: a later change of the cached profile leaves the header as it is.
    const auto& profile = SessionCache::sharedInstance().profile();
    avatarImageView_->setBackgroundColor(profile ? profile->avatar.color
                                                 : ColorPalette::imageBackgroundBlue);
    avatarImageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    avatarImageView_->setCornerRadius(4);
    avatarImageView_->setClipsToBounds(true);
    // Lets `stopLoading` merely stop the animation; the spinner then disappears by itself.
    avatarSpinner_->setHidesWhenStopped(true);
    uploadButton_->setImage(ui::Image::named(u"profile-avatar-upload-icon"_qs));

    addSubview(avatarImageView_);
    avatarImageView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    ui::LayoutConstraint::activate({
        avatarImageView_->widthAnchor().constraintEqualToConstant(Constants::avatarSize),
        avatarImageView_->heightAnchor().constraintEqualToConstant(Constants::avatarSize),
        avatarImageView_->centerXAnchor().constraintEqualTo(centerXAnchor()),
        avatarImageView_->centerYAnchor().constraintEqualTo(centerYAnchor()),
    });
    // The order matters: `startLoading` cancels the load and clears the picture, so it must come
    // before both the placeholder and the request.
    startLoading();
    avatarImageView_->setImage(ui::Image::named(u"profile-avatar-placeholder"_qs));
    // The callback ignores the picture it is handed and only stops the spinner. It does not set
    // the changed mark, so the loaded avatar is not reported as a new one.
    avatarLoad_.load(avatarUrl, boundTo(this, [this](const std::optional<ui::Image>&,
                                                     const QByteArray&) { stopLoading(); }));

    addSubview(avatarSpinner_);
    avatarSpinner_->setTranslatesAutoresizingMaskIntoConstraints(false);
    ui::LayoutConstraint::activate({
        avatarSpinner_->centerXAnchor().constraintEqualTo(centerXAnchor()),
        avatarSpinner_->centerYAnchor().constraintEqualTo(centerYAnchor()),
    });
    // Added last so that it lies above the avatar and the spinner. The offsets push it past the
    // corner: measured from the top left of the 90-point avatar, the 44-point button spans 50 to
    // 94 across and 51 to 95 down.
    addSubview(uploadButton_);
    uploadButton_->setTranslatesAutoresizingMaskIntoConstraints(false);
    ui::LayoutConstraint::activate({
        uploadButton_->widthAnchor().constraintEqualToConstant(Constants::uploadButtonSize),
        uploadButton_->heightAnchor().constraintEqualToConstant(Constants::uploadButtonSize),
        uploadButton_->rightAnchor().constraintEqualTo(avatarImageView_->rightAnchor(), 4),
        uploadButton_->bottomAnchor().constraintEqualTo(avatarImageView_->bottomAnchor(), 5),
    });
    uploadButton_->addAction(ui::ControlEvent::TouchUpInside,
                             boundTo(this, [this] { uploadButtonTapped(); }));
}

// The mark stays set once a picture was given, so the null test is what makes the result empty
// while `startLoading` has cleared the view for another one.
std::optional<ui::Image> ProfileAvatarHeaderView::changedAvatarImage() const {
    if (!avatarWasChanged_ || avatarImageView_->image().isNull())
        return std::nullopt;
    return avatarImageView_->image();
}

void ProfileAvatarHeaderView::startLoading() {
    // Cancelled first, so that an earlier request does not fill the view that is being emptied.
    avatarLoad_.cancel();
    avatarImageView_->setImage(ui::Image());
    avatarSpinner_->startAnimating();
}

void ProfileAvatarHeaderView::stopLoading() {
    avatarSpinner_->stopAnimating();
}

void ProfileAvatarHeaderView::setAvatar(const ui::Image& image) {
    avatarImageView_->setImage(image);
    avatarWasChanged_ = true;
    stopLoading();
}

void ProfileAvatarHeaderView::uploadButtonTapped() {
    // The locked pointer keeps the owner alive during the call; once the owner is gone, a tap does
    // nothing.
    if (const auto owner = delegate())
        owner->avatarHeaderViewDidTapUpload(this);
}

} // namespace ferrolin
