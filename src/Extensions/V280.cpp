/*
 * Supplies one fixed title through the catalog, with no arguments to format and nothing stored
 * between calls.
 */
#include "Extensions/V280.h"

#include "Extensions/StringCatalog.h"

namespace ferrolin {

QString V280::apiErrorNoNetworkTitle() {
    return StringCatalog::localizedString(u"api.error.no-network-title", tableName,
                                          u"Network Error");
}

} // namespace ferrolin
