/*
 * Ties a guide's lifetime to its view through the QObject parent, which doubles as the owner link.
 */
#include "platform/ui/LayoutGuide.h"

#include "platform/ui/View.h"

namespace ui {

LayoutGuide::LayoutGuide(View* owner) : QObject(owner) {}

LayoutGuide::LayoutGuide(View* owner, std::function<QRectF()> frame)
    : QObject(owner), fixedFrame_(std::move(frame)) {}

View* LayoutGuide::owningView() const {
    return static_cast<View*>(parent());
}

} // namespace ui
