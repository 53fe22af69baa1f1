/*
 * Builds the values a result card displays, either from a search result or from loose parts for a
 * card that stands for no result. Both ways choose the placeholder from the card's type, so the
 * type has to be set first. The result is a plain value with no tie to its source.
 */
#include "Views/Assistant/AssistantSearchResultItemCollectionCellViewModel.h"

#include "Extensions/ColorPalette.h"
#include "Extensions/StringZR.h"

namespace ferrolin {

namespace {

// Only a person gets a placeholder picture; other types leave it empty.
std::optional<ui::Image> resultPlaceholder(AssistantSearchResultCellType type) {
    if (type != AssistantSearchResultCellType::person)
        return std::nullopt;
    return ui::Image::named(u"profile-avatar-placeholder"_qs);
}

} // namespace

AssistantSearchResultItemCollectionCellViewModel
AssistantSearchResultItemCollectionCellViewModel::fromResult(const AssistantSearchResult& result) {
    AssistantSearchResultItemCollectionCellViewModel card;
    switch (result.type) {
    case AssistantSearchResultType::content:
        card.type = AssistantSearchResultCellType::content;
        break;
    case AssistantSearchResultType::person:
        card.type = AssistantSearchResultCellType::person;
        break;
    case AssistantSearchResultType::channel:
        card.type = AssistantSearchResultCellType::channel;
        break;
    }
    // Trimming serves the test only, and a usable title is kept with its spaces. A title of two
    // spaces with the description "Weekly report" gives the title "Weekly report" and no
    // description; if both are absent, the card has no title.
    if (result.title && !StringZR::trimWhiteSpaceNewline(*result.title).isEmpty()) {
        card.title = result.title;
        card.description = result.description;
    } else {
        card.title = result.description;
    }
    card.placeHolderImage = resultPlaceholder(card.type);
    card.imageUrl = result.imageUrl;
    card.deeplinkUrl = result.deeplinkUrl;
    card.backgroundColor = result.backgroundColor;
    return card;
}

AssistantSearchResultItemCollectionCellViewModel
AssistantSearchResultItemCollectionCellViewModel::make(
    AssistantSearchResultCellType type, const std::optional<QString>& title,
    const std::optional<QString>& viewAllEndpoint) {
    AssistantSearchResultItemCollectionCellViewModel card;
    card.type = type;
    card.title = title;
    card.viewAllEndpoint = viewAllEndpoint;
    card.placeHolderImage = resultPlaceholder(type);
    // No result supplies a colour here, so a fixed one is used. Description, picture address and
    // deeplink stay empty.
    card.backgroundColor = ColorPalette::searchResultBackground;
    return card;
}

} // namespace ferrolin
