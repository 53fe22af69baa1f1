/*
 * Holds the category's one definition; the header just declares it.
 */
#include "Extensions/AppLog.h"

namespace ferrolin {

Q_LOGGING_CATEGORY(appLog, "ferrolin.app", QtWarningMsg)

} // namespace ferrolin
