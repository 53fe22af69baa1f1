/*
 * Defines the logging category of the SDK code, which lets warnings and above through by default.
 */
#include "platform/sdk/SDKLog.h"

namespace sdk {

Q_LOGGING_CATEGORY(sdkLog, "ferrolin.sdk", QtWarningMsg)

} // namespace sdk
