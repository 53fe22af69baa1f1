// Thin separator lines between the sections of a view: a line along the view's own top edge,
// or a line (optionally on a taller band of background colour) under one of its subviews or
// along its bottom edge. A view adopts this by deriving from it beside its view class:
//   class FeedCard : public ui::View, public Section { ... };
//
// Each call adds new plain views placed with constraints, so the lines follow the layout;
// calling twice draws two lines.
#pragma once

#include "platform/ui/Color.h"

namespace ui {
class View;
}

namespace ferrolin {

class Section {
public:
    virtual ~Section() = default;

    /// A line of `color`, `height` thick, along the top edge, from the left to the right edge.
    void addTopSeparator(const ui::Color& color, double height);

    /// A band `height` high with a line of `color`, `lineHeight` thick, at its top. The band
    /// shows `backgroundColor` only when `height` differs from `lineHeight`.
    ///
    /// When `below` is in a view tree, the band goes into `below`'s superview, from its left to
    /// its right edge, between `below`'s bottom and that superview's bottom. Otherwise it goes
    /// along this view's bottom edge: inside it when `inside`, else hanging just below it, where
    /// it shows over what lies there unless this view clips.
    void addSeparator(const ui::Color& color, const ui::Color& backgroundColor, ui::View* below,
                      bool inside, double height, double lineHeight);

private:
    ui::View& adopter();
};

} // namespace ferrolin
