/*
 * Turns a list of reactions into a row of round avatar buttons, with a count button at the end
 * when not everyone fits. The view model decides how many likers are shown; configure() throws
 * away the old row and builds a new one from it, and taps go to the delegate if one is set.
 * showLoading() empties the row and starts the spinner, which stays a subview throughout and is
 * stopped by the next configure().
 */
#include "Views/LikesShortListView.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/ColorPalette.h"
#include "Extensions/V330.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/webimage/ImageManager.h"

#include <QPointer>

namespace ferrolin {

LikesShortListViewModel::LikesShortListViewModel(const std::vector<ReactionModel>& reactions,
                                                 qint64 totalCount, int limit) {
    // The count item takes one of the `limit` places. With limit 7, a total of 7 shows everyone
    // and moreCount is 0; a total of 8 shows at most 6 avatars and moreCount is 8 - 6 = 2.
    const bool fits = totalCount - limit < 1;
    const size_t shown = fits ? reactions.size() : std::min(reactions.size(), size_t(limit - 1));
    for (size_t index = 0; index < shown; ++index)
        items.emplace_back(reactions[index]);
    moreCount = fits ? 0 : totalCount - (limit - 1);
}

LikesShortListView::LikesShortListView()
    : spinner_(new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::Gray)) {
    spinner_->setHidesWhenStopped(true);
    spinner_->setFrame(QRectF(0, 0, Constants::itemSize, Constants::itemSize));
    addSubview(spinner_);
}

void LikesShortListView::showLoading() {
    clearItems();
    spinner_->startAnimating();
}

// Deletes the buttons outright, so pointers taken earlier from itemViews() dangle afterwards. The
// spinner is not in the list and survives.
void LikesShortListView::clearItems() {
    for (ui::View* item : itemViews_)
        delete item;
    itemViews_.clear();
}

void LikesShortListView::configure(const LikesShortListViewModel& viewModel) {
    spinner_->stopAnimating();
    clearItems();
    // One place is 40 + 10 = 50 points, so the avatars start at x = 0, 50, 100 and so on.
    const double step = Constants::itemSize + Constants::itemSpacing;
    for (size_t index = 0; index < viewModel.items.size(); ++index) {
        const LikesListItemViewModel& liker = viewModel.items[index];
        auto* avatar = new ui::Button(
            QRectF(double(index) * step, 0, Constants::itemSize, Constants::itemSize));
        // The colour stands in for the picture until it loads, and stays when there is no URL or
        // the load yields a null image.
        avatar->setBackgroundColor(liker.imageBackgroundColor);
        avatar->setCornerRadius(Constants::itemSize / 2);
        avatar->setClipsToBounds(true);
        const int position = int(index);
        avatar->addAction(ui::ControlEvent::TouchUpInside, [this, position] {
            if (delegate_)
                delegate_->didTapItem(position);
        });
        if (liker.imageUrl) {
            // Tied to the avatar because clearItems() can delete the button while its picture is
            // still loading.
            webimage::ImageManager::shared()->loadImage(
                *liker.imageUrl, 0,
                boundTo(avatar, [avatar](const ui::Image& image, const QByteArray&,
                                         const std::optional<net::NetworkError>&,
                                         webimage::ImageCache::CacheType, bool,
                                         const std::optional<QUrl>&) {
                    if (!image.isNull())
                        avatar->setBackgroundImage(image);
                }));
        }
        addSubview(avatar);
        itemViews_.push_back(avatar);
    }
    if (viewModel.moreCount > 0) {
        // Takes the place after the last avatar: with 6 avatars it starts at x = 300.
        auto* more = new ui::Button(QRectF(double(viewModel.items.size()) * step, 0,
                                           Constants::itemSize, Constants::itemSize));
        auto* count = new ui::Label;
        count->setText(u"+"_qs + QString::number(viewModel.moreCount));
        count->setFont(ui::Font::boldSystem(13));
        count->setTextColor(ColorPalette::drawerBlue);
        count->setTextAlignment(ui::TextAlignment::Center);
        count->setFrame(QRectF(0, 4, Constants::itemSize, 18));
        auto* word = new ui::Label;
        word->setText(V330::more());
        word->setFont(ui::Font::system(11));
        word->setTextColor(ColorPalette::drawerBlue);
        word->setTextAlignment(ui::TextAlignment::Center);
        word->setFrame(QRectF(0, 21, Constants::itemSize, 14));
        more->addSubview(count);
        more->addSubview(word);
        more->addAction(ui::ControlEvent::TouchUpInside, [this] {
            if (delegate_)
                delegate_->didTapMoreItem();
        });
        addSubview(more);
        itemViews_.push_back(more);
    }
}

} // namespace ferrolin
