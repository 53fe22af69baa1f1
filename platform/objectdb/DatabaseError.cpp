#include "platform/objectdb/DatabaseError.h"

namespace objectdb {

DatabaseError::DatabaseError(Code code, const QString& message)
    : std::runtime_error(message.toStdString()), code_(code), message_(message) {}

} // namespace objectdb
