#include "platform/auth/AuthLog.h"

namespace auth {

Q_LOGGING_CATEGORY(authLog, "ferrolin.auth", QtWarningMsg)

} // namespace auth
