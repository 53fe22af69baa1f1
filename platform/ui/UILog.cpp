/*
 * Defines the `uiLog` category, which by default drops messages below warning.
 */
#include "platform/ui/UILog.h"

namespace ui {

Q_LOGGING_CATEGORY(uiLog, "ferrolin.ui", QtWarningMsg)

} // namespace ui
