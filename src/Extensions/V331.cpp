/*
 * Supplies interface texts for people who have not finished signing up: prompts to join for a
 * guest, prompts to complete registration for a registering user, and a plain "Done". Each method
 * passes a fixed key, the shared tableName and an English default to
 * StringCatalog::localizedString and returns what comes back, with no values to insert. The
 * methods keep no state and do not call one another, and choosing between the guest and
 * registering variants is left to the caller.
 */
#include "Extensions/V331.h"

#include "Extensions/StringCatalog.h"

namespace ferrolin {

// The member and its key speak of verification while the wording speaks of registration, so trace
// this text by its key rather than by its words.
QString V331::completeVerificationButtonTitle() {
    return StringCatalog::localizedString(u"complete-verification-button.title", tableName,
                                          u"COMPLETE REGISTRATION");
}

QString V331::exploreGuestTitle() {
    return StringCatalog::localizedString(u"explore.guest.title", tableName,
                                          u"Discover what matters to you");
}

QString V331::exploreRegisteringTitle() {
    return StringCatalog::localizedString(
        u"explore.registering.title", tableName,
        u"Explore channels, follow topics, search content, connect with people");
}

QString V331::feedArticleCardGuestChannelsLabel() {
    return StringCatalog::localizedString(u"feed.article-card.guest-channels.label", tableName,
                                          u"Join now to see channel list");
}

QString V331::feedArticleCardGuestLikesLabel() {
    return StringCatalog::localizedString(u"feed.article-card.guest-likes.label", tableName,
                                          u"Join now to see likes list");
}

QString V331::feedArticleCardRegisteringChannelsLabel() {
    return StringCatalog::localizedString(u"feed.article-card.registering-channels.label",
                                          tableName, u"Complete registration to see channel list.");
}

QString V331::feedArticleCardRegisteringLikesLabel() {
    return StringCatalog::localizedString(u"feed.article-card.registering-likes.label", tableName,
                                          u"Complete registration to see likes list.");
}

QString V331::genericButtonDone() {
    return StringCatalog::localizedString(u"generic-button.done", tableName, u"Done");
}

QString V331::guestUserLikeBlockText() {
    // The emoji lies outside the 16-bit range and takes two UTF-16 code units in this literal, so
    // cutting the result at a raw QChar index could split it.
    return StringCatalog::localizedString(
        u"guest-user.like.block-text", tableName,
        u"Hold on there 🤔 You have to join before you can like.");
}

QString V331::guestUserShareBlockText() {
    return StringCatalog::localizedString(
        u"guest-user.share.block-text", tableName,
        u"Hold on there 🤔 You have to join before you can share.");
}

QString V331::joinNowButtonTitle() {
    return StringCatalog::localizedString(u"join-now-button.title", tableName, u"JOIN NOW");
}

QString V331::registeringUserLikeBlockText() {
    return StringCatalog::localizedString(
        u"registering-user.like.block-text", tableName,
        u"Hold on there 🤔 You have to complete registration before you can like.");
}

QString V331::registeringUserShareBlockText() {
    return StringCatalog::localizedString(
        u"registering-user.share.block-text", tableName,
        u"Hold on there 🤔 You have to complete registration before you can share.");
}

} // namespace ferrolin
