// The model of an image card: a picture with its text in a bubble over the picture's lower
// edge and the source row under the bubble. Its description is plain text, the title's when
// the item has no description.
#pragma once

#include "Views/LandscapeContentCardViewModel.h"

namespace ferrolin {

class ImageContentCardViewModel : public LandscapeContentCardViewModel {
public:
    struct Constants {
        static constexpr int bubbleOverlap = 7;
        static constexpr int sourceViewSpacing = 6;
    };

    explicit ImageContentCardViewModel(std::shared_ptr<ZRFeedContentItem> item);

    bool hasTitle() const { return title().length() > 0; }
    /// From the top of the card to the top of the text bubble.
    int bubbleTopOffset() const { return titleTopOffset() - Constants::bubbleOverlap; }
    /// From the bubble's bottom to the source row's top; the row moves up over the hidden
    /// bubble when there is no title.
    int sourceViewTopOffset() const { return hasTitle() ? Constants::sourceViewSpacing : -19; }
};

} // namespace ferrolin
