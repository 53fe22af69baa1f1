/*
 * Ties each text of V360 to its key and English default, all looked up through StringCatalog. Keys
 * are plain lookup values, so renaming one here needs the same change in the table.
 */
#include "Extensions/V360.h"

#include "Extensions/StringCatalog.h"

namespace ferrolin {

QString V360::profilePrivateTitle() {
    return StringCatalog::localizedString(u"profile-private-title", tableName,
                                          u"This account is private");
}

QString V360::assistantInputPlaceholder() {
    return StringCatalog::localizedString(u"assistant.input.placeholder", tableName,
                                          u"Search for...");
}

QString V360::assistantSearchViewAll() {
    return StringCatalog::localizedString(u"assistant.search.view-all", tableName, u"View All");
}

} // namespace ferrolin
