/*
 * Turns an optional landing section into a title, a picture and a column of pill buttons, and
 * passes a tap on a button to a delegate. fromLanding makes the view model, the constructor sets
 * up the fixed layout, and configure fills it and keeps a copy of the model. The buttons refer to
 * that copy by index, and emptyButtonTapped looks the tapped one up there. The delegate is held
 * weakly: once it is gone, taps do nothing.
 */
#include "Views/Assistant/Landing/AssistantLandingEmptyView.h"

#include "Models/AssistantSearchResult.h"
#include "Views/ImageViewLoad.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StackView.h"

#include <algorithm>
#include <cmath>

namespace ferrolin {

namespace {

constexpr double buttonHeight = 38;
constexpr double buttonSpacing = 12;

} // namespace

AssistantLandingEmptyViewModel AssistantLandingEmptyViewModel::fromLanding(
    const std::optional<AssistantBootstrapLandingCodable>& landing) {
    if (!landing)
        return {};
    // The values follow the order of the view model's fields: title, buttons, image.
    return {landing->description(), landing->buttons,
            AssistantSearchResult::urlOf(landing->iconUrl)};
}

// imageLoad_ is built from imageView_, so imageView_ must stay declared before it in the class:
// members are initialised in declaration order, whatever the order of this list.
AssistantLandingEmptyView::AssistantLandingEmptyView()
    : titleLabel_(new ui::Label()), buttonStackView_(new ui::StackView()),
      imageView_(new ui::ImageView()), imageLoad_(imageView_) {
    setBackgroundColor(ui::Color::clear());
    titleLabel_->setFont(ui::Font::system(25, ui::Font::Weight::Light));
    titleLabel_->setTextColor(ui::Color::white(1));
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextAlignment(ui::TextAlignment::Center);
    imageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    buttonStackView_->setAxis(ui::LayoutAxis::Vertical);
    buttonStackView_->setSpacing(buttonSpacing);
    buttonStackView_->setAlignment(ui::StackView::Alignment::Center);
    for (ui::View* view : {static_cast<ui::View*>(titleLabel_), static_cast<ui::View*>(imageView_),
                           static_cast<ui::View*>(buttonStackView_)})
        addSubview(view);
    // A chain from the top down: title, picture, buttons. The picture keeps its 80 by 80 points
    // even when there is none to load, so the column's top depends only on where the title ends.
    // Nothing ties the column to the bottom edge.
    ui::LayoutConstraint::activate({
        titleLabel_->topAnchor().constraintEqualTo(topAnchor(), 24),
        titleLabel_->leadingAnchor().constraintEqualTo(leadingAnchor(), 24),
        titleLabel_->trailingAnchor().constraintEqualTo(trailingAnchor(), -24),
        imageView_->topAnchor().constraintEqualTo(titleLabel_->bottomAnchor(), 16),
        imageView_->centerXAnchor().constraintEqualTo(centerXAnchor()),
        imageView_->widthAnchor().constraintEqualToConstant(80),
        imageView_->heightAnchor().constraintEqualToConstant(80),
        buttonStackView_->topAnchor().constraintEqualTo(imageView_->bottomAnchor(), 16),
        buttonStackView_->leadingAnchor().constraintEqualTo(leadingAnchor(), 24),
        buttonStackView_->trailingAnchor().constraintEqualTo(trailingAnchor(), -24),
    });
}

void AssistantLandingEmptyView::configure(const AssistantLandingEmptyViewModel& model) {
    model_ = model;
    if (model.buttons) {
        std::vector<ui::View*> buttons;
        std::vector<std::shared_ptr<ui::LayoutConstraint>> sizes;
        // The column neither scrolls nor shows past this view, which is never taller than the
        // screen: a button whose top lies a screen's height below the column's top can never
        // be seen, nor reached, so it is not made.
        const double screenHeight = ui::Screen::current().size.height();
        // One more than the whole steps of 50 points (38 and a gap of 12) that fit. On a screen
        // 820 high that is 16 + 1 = 17: the last one's top is at 800, so 20 points of it could
        // still show. A shorter list is made whole.
        const size_t reachable =
            std::min(model.buttons->size(),
                     size_t(std::floor(screenHeight / (buttonHeight + buttonSpacing))) + 1);
        for (size_t index = 0; index < reachable; ++index) {
            auto* button = new ui::Button();
            button->setTag(int(index));
            button->setContentEdgeInsets(ui::EdgeInsets{10, 16, 10, 16});
            button->setBackgroundColor(ui::Color::white(1, 0.5));
            // A button without a text is still made, untitled, so that tags keep matching
            // positions in the model's list.
            if (const auto title = (*model.buttons)[index].buttonText())
                button->setTitle(*title, ui::ControlState::Normal);
            button->setTitleColor(ui::Color::white(1), ui::ControlState::Normal);
            button->titleLabel()->setFont(ui::Font::system(15, ui::Font::Weight::Medium));
            button->titleLabel()->setAdjustsFontSizeToFitWidth(true);
            button->setBorderColor(ui::Color::white(1, 0.45));
            button->setBorderWidth(1);
            button->setCornerRadius(14);
            const int tag = int(index);
            button->addAction(ui::ControlEvent::TouchUpInside,
                              [this, tag] { emptyButtonTapped(tag); });
            // Hugs a little less than a label does: the pill may grow past its title.
            button->setContentHuggingPriority(249, ui::LayoutAxis::Horizontal);
            buttons.push_back(button);
            // Must stay the height that the count above was worked out from.
            sizes.push_back(button->heightAnchor().constraintEqualToConstant(buttonHeight));
            sizes.push_back(button->widthAnchor().constraintGreaterThanOrEqualToConstant(50));
        }
        // Sized before they are stacked, and all stacked at once: the column is made once,
        // and each button's place follows from sizes already settled.
        ui::LayoutConstraint::activate(sizes);
        buttonStackView_->addArrangedSubviews(buttons);
    }
    // An absent title clears the label rather than leaving an earlier one.
    titleLabel_->setText(model.titleText.value_or(QString()));
    if (model.imageUrl)
        imageLoad_.load(model.imageUrl);
}

void AssistantLandingEmptyView::emptyButtonTapped(int tag) {
    // model_ is empty until the first configure, and its button list may be absent, so both are
    // checked before the index is.
    if (!model_ || !model_->buttons || tag < 0 || size_t(tag) >= model_->buttons->size())
        return;
    if (const auto delegate = delegate_.lock())
        delegate->emptyViewButtonTapped((*model_->buttons)[size_t(tag)]);
}

} // namespace ferrolin
