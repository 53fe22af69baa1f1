/*
 * Gives a `ZRButton` a fixed outlined look in its constructor and renews its title whenever a
 * model arrives. `setModel` lets the base class take the model first, because `applyModel` reads
 * it back through `model()`; without a model the title becomes empty.
 */
#include "Views/ZRLoginFlowButtonView.h"

#include "Extensions/ColorPalette.h"
#include "Models/ZRButtonModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

ZRLoginFlowButtonView::ZRLoginFlowButtonView() {
    setBorderColor(ColorPalette::borderGray);
    setBorderWidth(1);
    setCornerRadius(1);
    setClipsToBounds(true);
    setTitleColor(ColorPalette::defaultButtonTitle);
    ui::LayoutConstraint::activate({
        widthAnchor().constraintEqualToConstant(Constants::width),
        heightAnchor().constraintEqualToConstant(Constants::height),
    });
    loader()->setStyle(ui::ActivityIndicatorView::Style::Gray);
}

void ZRLoginFlowButtonView::setModel(std::shared_ptr<const ZRButtonModel> model) {
    ZRButton::setModel(std::move(model));
    applyModel();
}

void ZRLoginFlowButtonView::applyModel() {
    setTitle(model() ? model()->buttonText : QString());
    titleLabel()->setFont(ui::Font::system(13));
    sizeToFit();
}

} // namespace ferrolin
