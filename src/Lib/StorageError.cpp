/*
 * Gives each kind of failure a fixed text equal to its enumerator's name, so that a log shows
 * which record was missing.
 */
#include "Lib/StorageError.h"

namespace ferrolin {

const char* StorageError::what() const noexcept {
    switch (kind_) {
    case Kind::channelIdNotFound:
        return "channelIdNotFound";
    case Kind::itemIdNotFound:
        return "itemIdNotFound";
    case Kind::feedSourceIdNotFound:
        return "feedSourceIdNotFound";
    }
    // Reached only when kind_ holds a value outside the enumerators.
    return "StorageError";
}

} // namespace ferrolin
