/*
 * Gives the category declared in NetLog.h its single definition.
 */
#include "platform/net/NetLog.h"

namespace net {

Q_LOGGING_CATEGORY(netLog, "ferrolin.net", QtWarningMsg)

} // namespace net
