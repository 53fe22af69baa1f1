// The catalog texts of the string table "v3.2.0": likes, channels and the card drawer.
// Each member looks its key up in that table for the user's language, falls back to the
// English default written beside it, and formats the text with the current locale.
#pragma once

#include <QString>
#include <QStringView>

namespace ferrolin {

class V320 {
public:
    V320() = delete;

    /// The string table that every member of V320 reads.
    static constexpr QStringView tableName = u"v3.2.0";

    /// "channels"
    static QString channels();
    /// "Like"
    static QString feedArticleCardLikeLabel();
    /// "Likes"
    static QString feedArticleCardLikesLabel();
    /// "ARTICLE DETAILS"
    static QString feedCardDrawerArticleDetailsLabel();
    /// "Liked"
    static QString feedCardDrawerLikedLabel();
    /// "Share"
    static QString feedCardDrawerShareLabel();
};

} // namespace ferrolin
