/*
 * Gives the submission editor and the feed their fixed texts by naming a key, the shared table and
 * an English default on each call. Nothing is kept between calls, so every call repeats the
 * lookup.
 */
#include "Extensions/V272.h"

#include "Extensions/StringCatalog.h"

namespace ferrolin {

QString V272::submissionInvalidLinkTitle() {
    return StringCatalog::localizedString(u"submission_invalid_link_title", tableName,
                                          u"Invalid Link");
}

// The key is joined by hyphens where others here use underscores or dots. It has to match the
// table's entry exactly, or the English default is shown.
QString V272::userSubmittedAlertDeleteConfirmationConfirm() {
    return StringCatalog::localizedString(u"user-submitted-alert-delete-confirmation-confirm",
                                          tableName, u"Yes");
}

// This message, the title and the confirm text are looked up separately, so a reworded question
// must still fit the "Yes" that answers it.
QString V272::userSubmittedAlertDeleteConfirmationMessage() {
    return StringCatalog::localizedString(u"user-submitted-alert-delete-confirmation-message",
                                          tableName, u"This will discard your changes");
}

QString V272::userSubmittedAlertDeleteConfirmationTitle() {
    return StringCatalog::localizedString(u"user-submitted-alert-delete-confirmation-title",
                                          tableName, u"Leaving the editor");
}

QString V272::feeditemRecommendedHeader() {
    return StringCatalog::localizedString(u"feeditem.recommended-header", tableName,
                                          u"Recommended");
}

QString V272::submissionAddImageLabelTitle() {
    return StringCatalog::localizedString(u"submission.add-image-label-title", tableName,
                                          u"Tap to add a photo");
}

QString V272::submissionAddLinkTitle() {
    return StringCatalog::localizedString(u"submission.add-link-title", tableName, u"Add Link");
}

} // namespace ferrolin
