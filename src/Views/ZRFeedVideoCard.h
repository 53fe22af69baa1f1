// The card of the welcome item: a 250-point picture across the top, the title and description
// under it, a row of the item's buttons and the feed's grey band. A tap on the picture, the
// title or the description opens the item; any of the buttons records the welcome as watched
// (the card actions then remove the card).
#pragma once

#include "Views/ZRFeedVideoContentCard.h"

#include <memory>

namespace ui {
class ImageView;
}

namespace ferrolin {

class ImageViewLoad;
class ZRActionButtonsView;
class ZRFeedVideoItem;

class ZRFeedVideoCard : public ZRFeedVideoContentCard {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double imageHeight = 250;
        static constexpr double titleSpacing = 20;
        static constexpr double rowSpacing = 15;
        static constexpr double bandHeight = 15;
        static constexpr double lineHeight = 0.5;
    };

    ZRFeedVideoCard(Style style, const QString& reuseIdentifier);
    ~ZRFeedVideoCard() override;

    void setItem(std::shared_ptr<ZRFeedItem> item) override;
    void prepareForReuse() override;

    /// Opens the item through the card actions: the action of the picture's, the title's and
    /// the description's taps.
    Q_INVOKABLE void presentWebPage();

    const std::shared_ptr<ZRFeedVideoItem>& videoItem() const { return videoItem_; }
    ui::ImageView* backgroundImageView() const { return backgroundImageView_; }
    ZRActionButtonsView* actionButtonsContainerView() const { return actionButtonsContainerView_; }

private:
    void configureVideoItem();

    std::shared_ptr<ZRFeedVideoItem> videoItem_;
    ui::ImageView* backgroundImageView_;
    ZRActionButtonsView* actionButtonsContainerView_;
    std::unique_ptr<ImageViewLoad> backgroundLoad_;
};

} // namespace ferrolin
