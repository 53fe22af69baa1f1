/*
 * Shows a sender's avatar with two overlaid views, one for pictures and one for a plain colour, of
 * which one is hidden at a time. The layout attributes choose the state, and each state sets both
 * hidden flags itself, so the states can follow one another in any order. The remembered URL tells
 * a repeated request from a new one.
 */
#include "Views/Assistant/AssistantSenderReusableView.h"

#include "Extensions/ColorPalette.h"
#include "Extensions/ViewZR.h"
#include "Views/Assistant/AssistantCollectionViewLayoutAttributes.h"
#include "platform/ui/ImageView.h"

namespace ferrolin {

namespace {

const QString defaultAvatarName = u"assistantDefaultAvatar"_qs;
constexpr double senderCornerRadius = 3;

} // namespace

// The loader takes the image view's pointer, so avatarImage_ must stay declared before load_ in
// the class.
AssistantSenderReusableView::AssistantSenderReusableView()
    : avatarImage_(new ui::ImageView()), colorView_(new ui::View()), load_(avatarImage_) {
    for (ui::View* view : {static_cast<ui::View*>(avatarImage_), colorView_}) {
        view->setFrame(QRectF(0, 0, 40, 40));
        addSubview(view);
    }
    avatarImage_->setContentMode(ui::ContentMode::ScaleAspectFill);
    avatarImage_->setClipsToBounds(true);
    colorView_->setHidden(true);
}

void AssistantSenderReusableView::layoutSubviews() {
    ui::CollectionReusableView::layoutSubviews();
    // The hidden view is sized too, so a change of state needs no new layout.
    avatarImage_->setFrame(bounds());
    colorView_->setFrame(bounds());
}

void AssistantSenderReusableView::apply(const ui::CollectionViewLayoutAttributes& attributes) {
    const auto* avatar = dynamic_cast<const AssistantCollectionViewLayoutAttributes*>(&attributes);
    if (avatar && avatar->avatarUrl)
        showAvatar(*avatar->avatarUrl);
    else if (avatar && avatar->avatarColor)
        showAvatarColor(*avatar->avatarColor);
    else
        showDefaultAvatar();
}

void AssistantSenderReusableView::showDefaultAvatar() {
    // Cancelling first keeps a late picture from replacing the default, and forgetting the URL
    // lets the same one load again later.
    load_.cancel();
    imageUrl_.reset();
    colorView_->setHidden(true);
    avatarImage_->setHidden(false);
    avatarImage_->setImage(ui::Image::named(defaultAvatarName));
}

void AssistantSenderReusableView::showAvatarColor(const QString& color) {
    load_.cancel();
    imageUrl_.reset();
    colorView_->setBackgroundColor(ColorPalette::fromHex(color));
    colorView_->setCornerRadius(senderCornerRadius);
    colorView_->setHidden(false);
    avatarImage_->setHidden(true);
}

void AssistantSenderReusableView::showAvatar(const QString& url) {
    colorView_->setHidden(true);
    avatarImage_->setHidden(false);
    const QUrl parsed(url, QUrl::StrictMode);
    // A text such as "avatar.png" parses but is relative, so it counts as no URL and leads to the
    // default picture.
    const std::optional<QUrl> wanted = url.isEmpty() || !parsed.isValid() || parsed.isRelative()
                                           ? std::nullopt
                                           : std::optional<QUrl>(parsed);
    // Every layout pass applies the attributes again: the picture shown or on its way stays.
    if (wanted && wanted == imageUrl_)
        return;
    // The URL is kept even when its load fails, so applying it again does not start another load.
    imageUrl_ = wanted;
    if (!imageUrl_) {
        showDefaultAvatar();
        return;
    }
    // The default shows until the picture comes, and stays when it does not.
    avatarImage_->setImage(ui::Image::named(defaultAvatarName));
    load_.load(imageUrl_, [this](const std::optional<ui::Image>& image, const QByteArray&) {
        if (!image)
            return;
        ViewZR::roundCorners(*avatarImage_, senderCornerRadius, ui::View::AllCorners);
    });
}

} // namespace ferrolin
