// One card of a results row: a content, channel or person result, or the last "View All"
// card that leads to the full list.
#pragma once

#include "Models/AssistantSearchResult.h"
#include "Views/AssistantSearchResultCellType.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

#include <QUrl>

#include <optional>

namespace ferrolin {

struct AssistantSearchResultItemCollectionCellViewModel {
    AssistantSearchResultCellType type = AssistantSearchResultCellType::content;
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<ui::Image> placeHolderImage;
    std::optional<QUrl> imageUrl;
    std::optional<QUrl> deeplinkUrl;
    std::optional<QString> viewAllEndpoint;
    ui::Color backgroundColor;

    /// The card of a result. A title that is blank once trimmed gives way to the description,
    /// which then is no subtitle.
    static AssistantSearchResultItemCollectionCellViewModel
    fromResult(const AssistantSearchResult& result);
    /// A card of no result: the view-all card.
    static AssistantSearchResultItemCollectionCellViewModel
    make(AssistantSearchResultCellType type, const std::optional<QString>& title,
         const std::optional<QString>& viewAllEndpoint);
};

} // namespace ferrolin
