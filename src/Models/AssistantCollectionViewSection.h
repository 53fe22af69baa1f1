// The value of one stored assistant section: its kind and the values of its rows that have
// one. A received section of bubbles (no card and no recent searches) shows the sender's
// avatar beside its last row, taken from its first row.
#pragma once

#include "Models/AssistantCollectionViewRow.h"
#include "Models/AssistantSectionObject.h"

#include <optional>
#include <vector>

namespace ferrolin {

struct AssistantCollectionViewSection {
    AssistantSectionObjectType type = AssistantSectionObjectType::sent;
    std::vector<AssistantCollectionViewRow> rows;

    /// The section of `object`, or nothing when its stored kind is neither "sent" nor
    /// "received".
    static std::optional<AssistantCollectionViewSection>
    fromObject(const AssistantSectionObject& object);

    std::optional<QString> avatarUrl() const;
    std::optional<QString> avatarColor() const;
    bool containsCardRows() const;
    /// Whether the sender decoration is drawn beside the section.
    bool showsSenderDecoration() const;
};

} // namespace ferrolin
