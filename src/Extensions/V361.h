// The catalog texts of the string table "v3.6.1": display name, note and link posts.
// Each member looks its key up in that table for the user's language, falls back to the
// English default written beside it, and formats the text with the current locale.
#pragma once

#include <QString>
#include <QStringView>

namespace ferrolin {

class V361 {
public:
    V361() = delete;

    /// The string table that every member of V361 reads.
    static constexpr QStringView tableName = u"v3.6.1";

    /// "Display Name"
    static QString profileEditDisplayName();
    /// "Display Name is required"
    static QString profileEditDisplayNameEmptyError();
    /// "Note"
    static QString submisisonLandingNoteTitle();
    /// "Title (required)"
    static QString submissionLinktitleTextviewPlaceholder();
    /// "Write a short note or a quote"
    static QString submissionNoteDescriptionTextviewPlaceholder();
};

} // namespace ferrolin
