/*
 * Makes suggestion buttons and computes their size from the title alone. Both take the insets and
 * the font from the definitions below, so the measured size and the made button change together;
 * setting either in one place only would break that.
 */
#include "Views/Assistant/AssistantSuggestionButton.h"

#include "Extensions/ColorPalette.h"
#include "platform/ui/Label.h"

namespace ferrolin {

namespace {

const ui::EdgeInsets titleInsets{10, 16, 10, 16};

ui::Font titleFont() {
    return ui::Font::system(15, ui::Font::Weight::Medium);
}

} // namespace

ui::Button* AssistantSuggestionButton::make(int tag, const QString& title, double cornerRadius) {
    auto* button = new ui::Button();
    button->setTag(tag);
    button->setContentEdgeInsets(titleInsets);
    button->setBackgroundColor(ColorPalette::systemButtonBlue.withAlpha(0.05));
    button->setTitle(title, ui::ControlState::Normal);
    button->setTitleColor(ColorPalette::systemButtonBlue, ui::ControlState::Normal);
    button->titleLabel()->setFont(titleFont());
    button->setBorderColor(ColorPalette::systemButtonBlue.withAlpha(0.3));
    button->setBorderWidth(1);
    button->setCornerRadius(cornerRadius);
    return button;
}

QSizeF AssistantSuggestionButton::size(const QString& title) {
    const QSizeF text = ui::Label::oneLineSize(title, titleFont());
    // A title measuring 100 by 18 gives 132 by 38.
    return QSizeF(text.width() + titleInsets.left + titleInsets.right,
                  text.height() + titleInsets.top + titleInsets.bottom);
}

} // namespace ferrolin
