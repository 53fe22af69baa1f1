/*
 * Switches a section's placeholder between its two looks; each call fetches the view from
 * loadingStateView() and uses it unchecked, so it must exist by then.
 */
#include "Views/ShortListLoadableSection.h"

namespace ferrolin {

void ShortListLoadableSection::showLoadingState() {
    ui::ShimmeringView* placeholder = loadingStateView();
    placeholder->setAlpha(1.0);
    placeholder->setShimmering(true);
}

void ShortListLoadableSection::hideLoadingState() {
    ui::ShimmeringView* placeholder = loadingStateView();
    placeholder->setShimmering(false);
    placeholder->setAlpha(loadedAlpha);
}

} // namespace ferrolin
