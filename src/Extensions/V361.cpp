/*
 * Hands StringCatalog a key, the class's table name and an English default for each text. No state
 * is kept here, so the methods can be called in any order.
 */
#include "Extensions/V361.h"

#include "Extensions/StringCatalog.h"

namespace ferrolin {

QString V361::profileEditDisplayName() {
    return StringCatalog::localizedString(u"profile-edit.display-name", tableName, u"Display Name");
}

QString V361::profileEditDisplayNameEmptyError() {
    return StringCatalog::localizedString(u"profile-edit.display-name.empty-error", tableName,
                                          u"Display Name is required");
}

// The key is a lookup value, not prose: altering even one letter asks the table for a different
// entry.
QString V361::submisisonLandingNoteTitle() {
    return StringCatalog::localizedString(u"submisison.landing.note.title", tableName, u"Note");
}

QString V361::submissionLinktitleTextviewPlaceholder() {
    return StringCatalog::localizedString(u"submission.linktitle-textview.placeholder", tableName,
                                          u"Title (required)");
}

QString V361::submissionNoteDescriptionTextviewPlaceholder() {
    return StringCatalog::localizedString(u"submission.note.description-textview.placeholder",
                                          tableName, u"Write a short note or a quote");
}

} // namespace ferrolin
