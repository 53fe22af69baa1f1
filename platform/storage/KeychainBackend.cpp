/*
 * Checks names character by character; a newline or tab anywhere makes a name unusable.
 */
#include "platform/storage/KeychainBackend.h"

#include <algorithm>

namespace storage {

bool KeychainBackend::isUsableName(const QString& name) {
    return !name.isEmpty() && std::none_of(name.cbegin(), name.cend(), [](QChar c) {
        return c.category() == QChar::Other_Control;
    });
}

} // namespace storage
