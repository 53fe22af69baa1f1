/*
 * Draws a row of plain grey cards from the carousel's own size, margin and spacing constants, so
 * that a change to those carries over to the placeholder.
 */
#include "Views/Profile/Following/FollowingCarouselPlaceholderView.h"

#include "Views/Carousel/CarouselView.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

FollowingCarouselPlaceholderView::FollowingCarouselPlaceholderView() {
    const QSizeF card = CarouselView::Constants::itemSize();
    // The extra 30 points are the 15 above each card, set below, and the 15 left under it.
    std::vector<std::shared_ptr<ui::LayoutConstraint>> constraints{
        heightAnchor().constraintEqualToConstant(card.height() + 30)};
    for (int index = 0; index < cardCount; ++index) {
        auto* shape = new ui::View();
        shape->setBackgroundColor(ui::Color::white(0.9));
        shape->setCornerRadius(4);
        addSubview(shape);
        // With a margin of 10, cards 100 wide and a spacing of 5, the first three would start at
        // 10, 115 and 220. Nothing ties them to the right edge, so the row may run past it.
        const double left = CarouselView::Constants::sideMargin +
                            index * (card.width() + CarouselView::Constants::lineSpacing);
        constraints.insert(constraints.end(),
                           {
                               shape->leftAnchor().constraintEqualTo(leftAnchor(), left),
                               shape->topAnchor().constraintEqualTo(topAnchor(), 15),
                               shape->widthAnchor().constraintEqualToConstant(card.width()),
                               shape->heightAnchor().constraintEqualToConstant(card.height()),
                           });
    }
    ui::LayoutConstraint::activate(constraints);
}

} // namespace ferrolin
