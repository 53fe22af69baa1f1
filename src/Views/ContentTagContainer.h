// The row above a content card's picture that shows the item's tag: a plain view that can
// draw the hairline along its bottom edge.
#pragma once

#include "Views/Section.h"
#include "platform/ui/View.h"

namespace ferrolin {

class ContentTagContainer : public ui::View, public Section {
    Q_OBJECT
public:
    using ui::View::View;
};

} // namespace ferrolin
