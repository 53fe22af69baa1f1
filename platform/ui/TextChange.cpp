/*
 * Finds an edit by trimming the shared start, then the shared end.
 */
#include "platform/ui/TextChange.h"

#include <algorithm>

namespace ui {

TextChange TextChange::between(const QString& before, const QString& after) {
    int prefix = 0;
    const int shorter = int(std::min(before.size(), after.size()));
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    int suffix = 0;
    // The bound keeps both ends from overlapping: "aa" to "aaa" gives start 2, length 0,
    // replacement "a".
    while (suffix < shorter - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    return TextChange{prefix, int(before.size()) - prefix - suffix,
                      after.mid(prefix, after.size() - prefix - suffix)};
}

} // namespace ui
