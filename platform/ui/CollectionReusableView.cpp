/*
 * Passes the frame to View; identifier and queue are filled in by CollectionView.
 */
#include "platform/ui/CollectionReusableView.h"

namespace ui {

CollectionReusableView::CollectionReusableView(const QRectF& frame) : View(frame) {}

} // namespace ui
