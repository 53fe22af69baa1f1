/*
 * Defines the "ferrolin.app" logging category, the name by which logging rules filter its
 * messages.
 */
#include "Lib/AppLog.h"

namespace ferrolin {

Q_LOGGING_CATEGORY(appLog, "ferrolin.app")

} // namespace ferrolin
