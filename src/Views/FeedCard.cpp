/*
 * The setters here store their value and do nothing more, so a card that overrides one must call
 * it for the getters to stay right.
 */
#include "Views/FeedCard.h"

#include "Extensions/ColorPalette.h"
#include "Models/ZRFeedItem.h"
#include "Views/CardActionsController.h"
#include "Views/ToolBarActionsController.h"

namespace ferrolin {

FeedCard::FeedCard(Style style, const QString& reuseIdentifier)
    : ui::TableViewCell(style, reuseIdentifier) {}

// The function is static, so a card class with its own height hides this one, and the caller must
// name the class it means.
double FeedCard::height(const ZRFeedItem&) {
    return automaticDimension;
}

void FeedCard::setToolBarActionsController(std::shared_ptr<ToolBarActionsController> controller) {
    toolBarActionsController_ = std::move(controller);
}

void FeedCard::setCardActionsController(std::shared_ptr<CardActionsController> controller) {
    cardActionsController_ = std::move(controller);
}

void FeedCard::setItem(std::shared_ptr<ZRFeedItem> item) {
    item_ = std::move(item);
}

void FeedCard::setExpanded(std::optional<bool> expanded) {
    isExpanded_ = expanded;
}

// Also removes the table's separator inset and selection look, so cards calling this need no
// separate setup for them.
void FeedCard::addSeparatorBand(ui::View* container) {
    setSeparatorInset({0, 0, 0, 0});
    setSelectionStyle(SelectionStyle::None);
    addSeparator(ColorPalette::feedSpacerBorder, ColorPalette::feedSpacer, container, false,
                 Constants::separatorHeight, Constants::separatorLineHeight);
}

} // namespace ferrolin
