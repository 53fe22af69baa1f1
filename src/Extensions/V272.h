// The catalog texts of the string table "v2.7.2": submission editor: links, images, leaving the
// editor; recommended header. Each member looks its key up in that table for the user's language,
// falls back to the English default written beside it, and formats the text with the current
// locale.
#pragma once

#include <QString>
#include <QStringView>

namespace ferrolin {

class V272 {
public:
    V272() = delete;

    /// The string table that every member of V272 reads.
    static constexpr QStringView tableName = u"v2.7.2";

    /// "Invalid Link"
    static QString submissionInvalidLinkTitle();
    /// "Yes"
    static QString userSubmittedAlertDeleteConfirmationConfirm();
    /// "This will discard your changes"
    static QString userSubmittedAlertDeleteConfirmationMessage();
    /// "Leaving the editor"
    static QString userSubmittedAlertDeleteConfirmationTitle();
    /// "Recommended"
    static QString feeditemRecommendedHeader();
    /// "Tap to add a photo"
    static QString submissionAddImageLabelTitle();
    /// "Add Link"
    static QString submissionAddLinkTitle();
};

} // namespace ferrolin
