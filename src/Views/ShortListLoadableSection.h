// Section views with a loading state (the profile header and the profile's short lists): a
// shimmering placeholder shown fully while their content loads and dimmed afterwards.
#pragma once

#include "Views/Section.h"
#include "platform/ui/ShimmeringView.h"

namespace ferrolin {

class ShortListLoadableSection : public Section {
public:
    /// The alpha of the placeholder once loading ended.
    static constexpr double loadedAlpha = 0.25;

    /// The section's shimmering placeholder.
    virtual ui::ShimmeringView* loadingStateView() const = 0;
    /// Shows the placeholder fully, then starts it shimmering.
    virtual void showLoadingState();
    /// Stops the shimmering, then dims the placeholder.
    virtual void hideLoadingState();
};

} // namespace ferrolin
