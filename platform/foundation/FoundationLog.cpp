/*
 * Defines a log category that stays silent below warnings unless rules enable more.
 */
#include "platform/foundation/FoundationLog.h"

namespace foundation {

Q_LOGGING_CATEGORY(foundationLog, "ferrolin.foundation", QtWarningMsg)

} // namespace foundation
