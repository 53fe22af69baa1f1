// The content screen's model of an image item: its image is the item's shareable image, its
// icons are white (for the dark screen), and it takes no bottom tool bar.
#pragma once

#include "Views/FeedContentCardViewModel.h"

namespace ferrolin {

class ImageContentViewModel : public FeedContentCardViewModel {
public:
    using FeedContentCardViewModel::FeedContentCardViewModel;

    std::optional<QUrl> imageUrl() const override;
    ui::Color iconTintColor() const override { return ui::Color::whiteColor(); }
    bool isHudVisible() const override { return false; }
};

} // namespace ferrolin
