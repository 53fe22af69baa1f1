// The model of a message card: a text-only post in a bubble tinted with the item's border
// colour, its headline in capitals over its body. It never loads a picture and never offers
// sharing.
#pragma once

#include "Views/LandscapeContentCardViewModel.h"

#include <optional>

namespace ferrolin {

class MessageContentCardViewModel : public LandscapeContentCardViewModel {
public:
    struct Constants {
        /// Between headline and body when there are both.
        static constexpr int descriptionOffset = 6;
        static constexpr int contentTagHeight = 43;
        static constexpr int contentTagHeightWithoutTag = 8;
    };

    explicit MessageContentCardViewModel(std::shared_ptr<ZRFeedContentItem> item);

    const ui::Color& borderColor() const { return borderColor_; }
    const std::optional<ui::AttributedString>& messageTitle() const { return messageTitle_; }
    const std::optional<ui::AttributedString>& messageDescription() const {
        return messageDescription_;
    }
    int descriptionOffset() const { return descriptionOffset_; }

    bool isShareHidden() const override { return true; }
    /// The bubble's distance from the card's top: under the tag row, or 8 points without one.
    int contentTagHeight() const override;

private:
    ui::Color borderColor_;
    std::optional<ui::AttributedString> messageTitle_;
    std::optional<ui::AttributedString> messageDescription_;
    int descriptionOffset_ = 0;
};

} // namespace ferrolin
