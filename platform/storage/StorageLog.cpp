/*
 * Defines the logging category for storage code, silent below warnings by default.
 */
#include "platform/storage/StorageLog.h"

namespace storage {

Q_LOGGING_CATEGORY(storageLog, "ferrolin.storage", QtWarningMsg)

} // namespace storage
