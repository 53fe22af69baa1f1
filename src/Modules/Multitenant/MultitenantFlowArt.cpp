/*
 * Builds the background picture and the back arrow in code and ties a view to its container's
 * edges. The functions share no state; each call makes a new object or new constraints.
 */
#include "Modules/Multitenant/MultitenantFlowArt.h"

#include "platform/ui/LayoutConstraint.h"

#include <QPainter>

namespace ferrolin {

// Returns a view without a parent, so the caller owns it until it joins a view tree.
ui::ImageView* MultitenantFlowArt::makeBackgroundImageView() {
    auto* background = new ui::ImageView(ui::Image::named(u"multitenantFlowBg"_qs));
    background->setContentMode(ui::ContentMode::ScaleAspectFill);
    // Aspect fill can make the picture larger than the view, so the overhang has to be cut off.
    background->setClipsToBounds(true);
    return background;
}

void MultitenantFlowArt::pinToEdges(ui::View* view, ui::View* container) {
    ui::LayoutConstraint::activate({
        view->leadingAnchor().constraintEqualTo(container->leadingAnchor()),
        view->trailingAnchor().constraintEqualTo(container->trailingAnchor()),
        view->topAnchor().constraintEqualTo(container->topAnchor()),
        view->bottomAnchor().constraintEqualTo(container->bottomAnchor()),
    });
}

ui::Image MultitenantFlowArt::backArrow() {
    return ui::Image::drawn(QSizeF(24, 24), [](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The shaft runs from x = 5 to 19 at mid-height; both head strokes below end at its left
        // end (5, 12), which makes the tip.
        painter.drawLine(QPointF(5, 12), QPointF(19, 12));
        painter.drawLine(QPointF(11, 6), QPointF(5, 12));
        painter.drawLine(QPointF(11, 18), QPointF(5, 12));
    });
}

} // namespace ferrolin
