// What the assistant's list controllers need of the screen that draws their sections (the
// screen holds the controller; the controller holds the screen weakly).
#pragma once

#include "Views/Assistant/CollectionViewTrackable.h"

#include <vector>

namespace ferrolin {

class AssistantView : public CollectionViewTrackable {
public:
    /// Draws every section again from the controller.
    virtual void reloadData() = 0;
    /// Removes, adds and redraws the given sections in one batch, then the controller's
    /// completion runs. As the store tells them: `deleted` by their positions before the
    /// change, `added` and `modified` by their positions after it.
    virtual void applySectionChanges(const std::vector<int>& deleted, const std::vector<int>& added,
                                     const std::vector<int>& modified) = 0;
    /// Scrolls item `item` of section `section` to the top, without animation.
    virtual void scrollToItem(int section, int item) = 0;
    /// Scrolls to the end of the list, unless the content fits.
    virtual void scrollToBottom(bool animated) = 0;
    /// Whether item `item` of section `section` is on screen.
    virtual bool isItemVisible(int section, int item) const = 0;
};

class AssistantNotificationsView : public virtual AssistantView {
public:
    /// The activity indicator at the top of the list, shown while an older page loads.
    virtual void startTopSpinner() = 0;
    virtual void stopTopSpinner() = 0;
};

} // namespace ferrolin
