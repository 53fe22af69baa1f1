// The art the program chooser's screens share: the full-screen background behind them and the
// back arrow of their back buttons.
#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace ferrolin {

class MultitenantFlowArt {
public:
    /// The image "multitenantFlowBg", filling its view and cropped to it.
    static ui::ImageView* makeBackgroundImageView();
    /// Pins `view`'s four edges to those of `container`.
    static void pinToEdges(ui::View* view, ui::View* container);
    /// A white left-pointing arrow.
    static ui::Image backArrow();
};

} // namespace ferrolin
