/*
 * Draws a random QUuid once and spells it upper-case, without braces.
 */
#include "platform/foundation/UUID.h"

namespace foundation {

UUID::UUID() : value_(QUuid::createUuid()) {}

QString UUID::uuidString() const {
    return value_.toString(QUuid::WithoutBraces).toUpper();
}

} // namespace foundation
