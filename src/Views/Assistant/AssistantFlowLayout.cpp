/*
 * Lays out rows through the base flow layout and adds a sender avatar, as a decoration view,
 * beside each cell the delegate marks. Each pass over a rectangle builds fresh avatar attributes,
 * returns them with the cells' own and stores them by index path. Later single lookups are
 * answered from that store, and deletions reported by the base class remove entries from it.
 */
#include "Views/Assistant/AssistantFlowLayout.h"

#include "Views/Assistant/AssistantCollectionViewLayoutAttributes.h"
#include "Views/Assistant/AssistantSenderReusableView.h"

namespace ferrolin {

AssistantFlowLayout::AssistantFlowLayout() {
    setScrollDirection(ScrollDirection::Vertical);
    setMinimumLineSpacing(Constants::lineSpacing);
    setMinimumInteritemSpacing(0);
    setSectionInset(Constants::sectionInset);
    registerDecorationView<AssistantSenderReusableView>(senderKind);
}

std::vector<AssistantFlowLayout::Attributes>
AssistantFlowLayout::layoutAttributesForElements(const QRectF& rect) {
    std::vector<Attributes> result =
        ui::CollectionViewFlowLayout::layoutAttributesForElements(rect);
    // Locked once, so the delegate stays alive for the whole pass. Without a delegate or a
    // collection view the rows are returned bare.
    const std::shared_ptr<AssistantFlowLayoutDelegate> delegate = delegate_.lock();
    if (!delegate || !collectionView())
        return result;
    // Taken before avatars are appended to the same vector, so the loop visits the base layout's
    // elements and not its own additions.
    const size_t itemCount = result.size();
    for (size_t index = 0; index < itemCount; ++index) {
        // A copy rather than a reference, as push_back below may move the vector's storage.
        const Attributes item = result[index];
        if (item->representedElementCategory() !=
                ui::CollectionViewLayoutAttributes::Category::Cell ||
            !delegate->showsSender(item->indexPath()))
            continue;
        auto avatar = std::make_shared<AssistantCollectionViewLayoutAttributes>(
            ui::CollectionViewLayoutAttributes::Category::DecorationView, senderKind,
            item->indexPath());
        // Bottoms are aligned: a row ending at y 100 gets an avatar from 60 to 100, and if that
        // row is 33 high it starts at 67, so the avatar rises 7 above it.
        avatar->frame =
            QRectF(Constants::avatarLeading, item->frame.bottom() - Constants::avatarSize,
                   Constants::avatarSize, Constants::avatarSize);
        avatar->zIndex = 1;
        avatar->avatarUrl = delegate->senderAvatarUrl(item->indexPath());
        avatar->avatarColor = delegate->senderAvatarColor(item->indexPath());
        decorationViewsAttributes_[item->indexPath()] = avatar;
        result.push_back(avatar);
    }
    return result;
}

AssistantFlowLayout::Attributes
AssistantFlowLayout::layoutAttributesForDecorationView(const QString&,
                                                       const ui::IndexPath& indexPath) {
    // The kind is ignored because one decoration kind is registered. The result is null for a path
    // that has had no avatar in a pass, or whose entry was deleted.
    const auto found = decorationViewsAttributes_.find(indexPath);
    return found == decorationViewsAttributes_.end() ? nullptr : found->second;
}

std::vector<ui::IndexPath>
AssistantFlowLayout::indexPathsToDeleteForDecorationView(const QString& kind) {
    std::vector<ui::IndexPath> deleted =
        ui::CollectionViewFlowLayout::indexPathsToDeleteForDecorationView(kind);
    // Drops the stored avatars of deleted paths, which would otherwise still be handed out for
    // whatever row takes that path next.
    for (const ui::IndexPath& indexPath : deleted)
        decorationViewsAttributes_.erase(indexPath);
    return deleted;
}

} // namespace ferrolin
