#include "Extensions/ViewZR.h"

namespace ferrolin {

void ViewZR::roundCorners(ui::View& view, double cornerRadius, int corners) {
    view.setCornerRadius(cornerRadius);
    view.setMaskedCorners(corners);
    view.setClipsToBounds(true);
}

void ViewZR::removeAllSubviews(ui::View& view) {
    const std::vector<ui::View*> subviews = view.subviews();
    for (ui::View* subview : subviews) {
        subview->removeFromSuperview();
        // Nothing else owns a removed view; a later deletion lets a subview's own handler
        // that triggered the removal finish first.
        subview->deleteLater();
    }
}

ui::View* ViewZR::firstResponder(ui::View& view) {
    if (view.isFirstResponder())
        return &view;
    for (ui::View* subview : view.subviews()) {
        if (ui::View* found = firstResponder(*subview))
            return found;
    }
    return nullptr;
}

} // namespace ferrolin
