// Helpers on views that screens share: making a view whose contents the platform would load
// from a nib, rounding chosen corners, removing every subview and finding the first responder.
#pragma once

#include "platform/ui/View.h"

#include <type_traits>

namespace ferrolin {

class ViewZR {
public:
    ViewZR() = delete;

    /// A new view of class T. Views that the platform loads from a nib named after their
    /// class build the same subviews and outlets in code, in their constructor, so making one
    /// cannot fail.
    template <class T> static T* loadNib() {
        static_assert(std::is_base_of_v<ui::View, T>, "loadNib makes views");
        return new T();
    }

    /// Rounds only `corners` (a combination of ui::View::Corner) with `cornerRadius` and clips
    /// the view, subviews included, to that outline.
    static void roundCorners(ui::View& view, double cornerRadius, int corners);
    /// Takes every subview out, in order, and releases it.
    static void removeAllSubviews(ui::View& view);
    /// The view itself when it is the first responder, else the first one found depth-first
    /// among its subviews in order; null when none is.
    static ui::View* firstResponder(ui::View& view);
};

} // namespace ferrolin
