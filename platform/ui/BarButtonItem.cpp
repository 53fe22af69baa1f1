/*
 * Holds the state of one bar entry and keeps the buttons made from it in step. makeBarButton
 * copies the item's look into a new Button and records that button in buttons_, so later calls of
 * setEnabled and setRespondsToEscape reach it through forEachButton. A tap travels the other way,
 * through a weak pointer to trigger. Title, image and tint are read once, when the button is made.
 */
#include "platform/ui/BarButtonItem.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace ui {

BarButtonItem::BarButtonItem(const QString& title, Style style, std::function<void()> action)
    : title_(title), style_(style), action_(std::move(action)) {}

BarButtonItem::BarButtonItem(const Image& image, Style style, std::function<void()> action)
    : image_(image), style_(style), action_(std::move(action)) {}

BarButtonItem::BarButtonItem(View* customView) : customView_(customView) {}

BarButtonItem::~BarButtonItem() {
    // Later: the item may go from inside a tap on its own view.
    if (customView_ && !customView_->superview())
        customView_->deleteLater();
}

std::shared_ptr<BarButtonItem> BarButtonItem::flexibleSpace() {
    // Uses new because std::make_shared could not reach the private default constructor.
    std::shared_ptr<BarButtonItem> item(new BarButtonItem());
    item->systemItem_ = SystemItem::FlexibleSpace;
    return item;
}

void BarButtonItem::trigger() const {
    // Tests enabled_ here too, so a call that does not come from a button obeys it as well.
    if (enabled_ && action_)
        action_();
}

void BarButtonItem::setEnabled(bool enabled) {
    enabled_ = enabled;
    forEachButton([enabled](Button& button) { button.setEnabled(enabled); });
}

void BarButtonItem::setRespondsToEscape(bool responds) {
    respondsToEscape_ = responds;
    forEachButton([responds](Button& button) { button.setRespondsToEscape(responds); });
}

void BarButtonItem::forEachButton(const std::function<void(Button&)>& change) {
    // A button may be deleted before its item, which leaves a null QPointer; these go first
    // because the loop dereferences each entry.
    std::erase_if(buttons_, [](const QPointer<Button>& button) { return !button; });
    for (const QPointer<Button>& button : buttons_)
        change(*button);
}

Button* makeBarButton(const std::shared_ptr<BarButtonItem>& item, const Color& tint) {
    auto* button = new Button();
    const Color shownTint = item->tintColor().value_or(tint);
    button->setTintColor(shownTint);
    button->setTitle(item->title());
    // A bar draws an image as a shape in its tint unless the image asks for its own colours.
    const Image& image = item->image();
    button->setImage(image.renderingMode() == Image::RenderingMode::Automatic
                         ? image.withRenderingMode(Image::RenderingMode::Template)
                         : image);
    button->setTitleColor(shownTint);
    button->titleLabel()->setFont(Font::system(17, item->style() == BarButtonItem::Style::Done
                                                       ? Font::Weight::Semibold
                                                       : Font::Weight::Regular));
    button->setEnabled(item->isEnabled());
    button->setRespondsToEscape(item->respondsToEscape());
    item->buttons_.push_back(button);
    button->setAccessibilityLabel(item->accessibilityLabel());
    // A strong capture would let the button keep its item alive. The lock inside the action holds
    // the item until trigger returns, even if the action drops the last other reference.
    std::weak_ptr<BarButtonItem> weakItem = item;
    button->addAction(ControlEvent::TouchUpInside, [weakItem] {
        if (auto shown = weakItem.lock())
            shown->trigger();
    });
    return button;
}

} // namespace ui
