// What reports the parts of a view that are now wholly visible: the assistant's conversation
// screens and the row cells that hold several items.
#pragma once

namespace ferrolin {

class CollectionViewTrackable {
public:
    virtual ~CollectionViewTrackable() = default;
    virtual void trackVisibleCells() = 0;
};

} // namespace ferrolin
