/*
 * Builds the layer's exceptions from a code and a message.
 */
#include "platform/objectdb/DatabaseError.h"

namespace objectdb {

// The text is held twice: UTF-8 for what(), QString for message().
DatabaseError::DatabaseError(Code code, const QString& message)
    : std::runtime_error(message.toStdString()), code_(code), message_(message) {}

// Neither checks the bounds nor throws; it only returns the error.
DatabaseError DatabaseError::indexOutOfRange(int index, int count) {
    return DatabaseError(Code::IndexOutOfRange,
                         QStringLiteral("index %1 is outside a list of %2").arg(index).arg(count));
}

} // namespace objectdb
