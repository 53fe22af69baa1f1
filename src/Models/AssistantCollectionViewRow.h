// The value of one stored assistant row, as the assistant's screens draw it: a snapshot of the
// record and of the results, buttons and card it shows. A stored row whose kind is none of the
// row kinds has no value and is not shown.
#pragma once

#include "Models/AssistantRowObject.h"
#include "Models/AssistantSearchResult.h"
#include "Models/AssistantSubject.h"

#include <QString>

#include <optional>
#include <vector>

namespace ferrolin {

struct AssistantCollectionViewRow {
    QString id;
    AssistantRowObjectType type = AssistantRowObjectType::text;
    std::optional<QString> text;
    /// The results that have a display form, in stored order.
    std::vector<AssistantSearchResult> results;
    std::vector<AssistantSearchButton> categories;
    std::optional<QString> viewAllEndpoint;
    std::vector<AssistantSearchButton> searchHistory;
    std::optional<AssistantSubject> subject;
    std::optional<QString> avatarUrl;
    std::optional<QString> avatarColor;

    static std::optional<AssistantCollectionViewRow> fromObject(const AssistantRowObject& object);

    /// Whether the row is a card (results, categories or a single item) rather than a bubble.
    bool isCard() const;
};

} // namespace ferrolin
