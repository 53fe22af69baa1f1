/*
 * Turns Left and Right into a signed step, stored before ValueChanged is sent so listeners can
 * read it.
 */
#include "Controllers/MediaPicker/TrimRangeHandle.h"

namespace ferrolin {

bool TrimRangeHandle::stepByKey(int key) {
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return false;
    step_ = key == Qt::Key_Right ? 1 : -1;
    sendActions(ui::ControlEvent::ValueChanged);
    return true;
}

ui::View* TrimRangeHandle::hitTest(const QPointF&) {
    return nullptr;
}

} // namespace ferrolin
