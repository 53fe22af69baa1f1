#include "Controllers/ContentItemOpening.h"

#include "API/ZRReactionsAPIFactory.h"
#include "Extensions/V330.h"
#include "Extensions/V363.h"
#include "Models/ZRFeedContentItem.h"
#include "Views/ZRStatusAlertController.h"

#include <algorithm>

namespace ferrolin {

bool ContentItemOpening::mayOpen(const ZRFeedContentItem& item, ZRStatusAlertController& alerts) {
    // The welcome video is the service's greeting, not a post: it has no publication state to
    // be archived or unpublished by, and is always there to be watched.
    if (item.type == ZRFeedItemType::welcome_video)
        return true;
    if (item.isArchived()) {
        alerts.showFloatingAlert(V363::archivedPostAlertTitle(), 4.0);
        return false;
    }
    if (!item.isPublished()) {
        alerts.showFloatingAlert(V330::unpublishedPostAlertTitle(), 4.0);
        return false;
    }
    return true;
}

void ContentItemOpening::markViewed(const ZRFeedContentItem& item, ZRReactionsAPIFactory& reactions,
                                    StorageProtocol& storage, const StorageProtocol::Store& store) {
    const auto& neverViewed = ZRFeedContentItem::typesNotMarkedViewed();
    if (std::find(neverViewed.begin(), neverViewed.end(), item.type) != neverViewed.end() ||
        item.viewed)
        return;
    // Items the app makes itself (the welcome video, onboarding) carry no id of the service's:
    // there is nothing there to react to.
    if (item.Id < 1)
        return;
    StorageProtocol* target = &storage;
    const qint64 id = item.Id;
    const auto writeViewed = [target, store, id](bool viewed) {
        try {
            target->updateFeedItem(id, viewed, std::nullopt, std::nullopt, std::nullopt, store);
        } catch (const std::exception&) {
            // Not in the local store: the request alone carries the change.
        }
    };
    writeViewed(true);
    reactions.addReaction(ZRReactionType::view, id, [writeViewed](bool accepted) {
        if (!accepted)
            writeViewed(false);
    });
}

} // namespace ferrolin
