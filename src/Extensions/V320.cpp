/*
 * Looks up the texts for likes, channels and the card drawer, where several words differ only by
 * form and so have their own keys.
 */
#include "Extensions/V320.h"

#include "Extensions/StringCatalog.h"

namespace ferrolin {

QString V320::channels() {
    return StringCatalog::localizedString(u"channels", tableName, u"channels");
}

// "Like", "Likes" and "Liked" are three entries; nothing here picks among them, so the caller
// decides which fits.
QString V320::feedArticleCardLikeLabel() {
    return StringCatalog::localizedString(u"feed.article-card.like.label", tableName, u"Like");
}

QString V320::feedArticleCardLikesLabel() {
    return StringCatalog::localizedString(u"feed.article-card.likes.label", tableName, u"Likes");
}

// The capitals are part of the default itself, not applied by this code.
QString V320::feedCardDrawerArticleDetailsLabel() {
    return StringCatalog::localizedString(u"feed.card-drawer.article-details.label", tableName,
                                          u"ARTICLE DETAILS");
}

QString V320::feedCardDrawerLikedLabel() {
    return StringCatalog::localizedString(u"feed.card-drawer.liked.label", tableName, u"Liked");
}

QString V320::feedCardDrawerShareLabel() {
    return StringCatalog::localizedString(u"feed.card-drawer.share.label", tableName, u"Share");
}

} // namespace ferrolin
