/*
 * Gives views that also inherit `Section` separator lines made of plain subviews and constraints.
 * Both methods first find the adopting view through `adopter`, then add their pieces to a tree
 * before tying them to it. Each call adds new views and keeps no pointer to them, so calling twice
 * draws two separators.
 */
#include "Views/Section.h"

#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/SubviewOverflow.h"
#include "platform/ui/View.h"

namespace ferrolin {

ui::View& Section::adopter() {
    // `Section` is not a view itself; the cast goes across to the view base of the same object.
    // Without one the program ends here, so callers need no null check.
    auto* view = dynamic_cast<ui::View*>(this);
    if (!view)
        qFatal("Section is adopted by views only");
    return *view;
}

void Section::addTopSeparator(const ui::Color& color, double height) {
    ui::View& self = adopter();
    auto* line = new ui::View();
    line->setBackgroundColor(color);
    self.addSubview(line);
    ui::LayoutConstraint::activate({
        line->leftAnchor().constraintEqualTo(self.leftAnchor()),
        line->rightAnchor().constraintEqualTo(self.rightAnchor()),
        line->topAnchor().constraintEqualTo(self.topAnchor()),
        line->heightAnchor().constraintEqualToConstant(height),
    });
}

// Builds a band with a line along its top, then places it in one of three ways: under `below`,
// along the inner bottom edge of this view, or hanging just outside it.
void Section::addSeparator(const ui::Color& color, const ui::Color& backgroundColor,
                           ui::View* below, bool inside, double height, double lineHeight) {
    ui::View& self = adopter();
    auto* band = new ui::View();
    // With equal heights the line covers the whole band, so a background would not show. With a
    // height of 8 and a line of 1, the 7 points under the line take the background colour.
    if (height != lineHeight)
        band->setBackgroundColor(backgroundColor);

    auto* line = new ui::View();
    line->setBackgroundColor(color);
    band->addSubview(line);
    ui::LayoutConstraint::activate({
        line->heightAnchor().constraintEqualToConstant(lineHeight),
        line->leftAnchor().constraintEqualTo(band->leftAnchor()),
        line->rightAnchor().constraintEqualTo(band->rightAnchor()),
        line->topAnchor().constraintEqualTo(band->topAnchor()),
    });

    // The band joins the container that holds `below` and closes it off at the bottom, so that
    // container has to leave room for `height` under `below`. Here `inside` has no effect. A
    // `below` that is in no tree yet falls through to the placement on this view.
    if (below && below->superview()) {
        ui::View* container = below->superview();
        container->addSubview(band);
        ui::LayoutConstraint::activate({
            band->leftAnchor().constraintEqualTo(container->leftAnchor()),
            band->rightAnchor().constraintEqualTo(container->rightAnchor()),
            band->topAnchor().constraintEqualTo(below->bottomAnchor()),
            band->heightAnchor().constraintEqualToConstant(height),
            band->bottomAnchor().constraintEqualTo(container->bottomAnchor()),
        });
        return;
    }

    self.addSubview(band);
    // The offset moves the band's bottom edge: 0 lays it over the last `height` points of the
    // view, while 8 for a band 8 high starts it exactly at the view's bottom edge. Neither adds to
    // the view's own height.
    ui::LayoutConstraint::activate({
        band->leftAnchor().constraintEqualTo(self.leftAnchor()),
        band->rightAnchor().constraintEqualTo(self.rightAnchor()),
        band->heightAnchor().constraintEqualToConstant(height),
        band->bottomAnchor().constraintEqualTo(self.bottomAnchor(), inside ? 0 : height),
    });
    // Hanging below the view, the band shows over what lies under the view's bottom edge.
    if (!inside)
        ui::showSubviewOverflowAboveSiblings(self);
}

} // namespace ferrolin
