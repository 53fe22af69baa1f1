#include "platform/ui/LayoutEngine.h"

namespace ui {

void LayoutEngine::solve(View*) {}

} // namespace ui
