// The place of a sender avatar, with the picture or colour it shows.
#pragma once

#include "platform/ui/CollectionViewLayoutAttributes.h"

#include <optional>

namespace ferrolin {

class AssistantCollectionViewLayoutAttributes : public ui::CollectionViewLayoutAttributes {
public:
    using ui::CollectionViewLayoutAttributes::CollectionViewLayoutAttributes;

    std::optional<QString> avatarUrl;
    std::optional<QString> avatarColor;
};

} // namespace ferrolin
