#include "Views/Assistant/AssistantSuggestionButton.h"

#include "Extensions/ColorPalette.h"
#include "platform/ui/Label.h"

namespace ferrolin {

ui::Button* AssistantSuggestionButton::make(int tag, const QString& title, double cornerRadius) {
    auto* button = new ui::Button();
    button->setTag(tag);
    button->setContentEdgeInsets(ui::EdgeInsets{10, 16, 10, 16});
    button->setBackgroundColor(ColorPalette::systemButtonBlue.withAlpha(0.05));
    button->setTitle(title, ui::ControlState::Normal);
    button->setTitleColor(ColorPalette::systemButtonBlue, ui::ControlState::Normal);
    button->titleLabel()->setFont(ui::Font::system(15, ui::Font::Weight::Medium));
    button->setBorderColor(ColorPalette::systemButtonBlue.withAlpha(0.3));
    button->setBorderWidth(1);
    button->setCornerRadius(cornerRadius);
    return button;
}

} // namespace ferrolin
