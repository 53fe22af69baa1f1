/*
 * Builds a section value from its stored record, then answers questions about avatar and
 * decoration from that snapshot alone, without going back to the store. An unknown section kind
 * stops the conversion before any row is read.
 */
#include "Models/AssistantCollectionViewSection.h"

#include <algorithm>

namespace ferrolin {

std::optional<AssistantCollectionViewSection>
AssistantCollectionViewSection::fromObject(const AssistantSectionObject& object) {
    const std::optional<AssistantSectionObjectType> type =
        fromRawValue<AssistantSectionObjectType>(object.type());
    if (!type)
        return std::nullopt;
    AssistantCollectionViewSection section{*type, {}};
    // Rows without a value are skipped, so a section can come out with fewer rows than stored, or
    // none.
    for (const objectdb::Object& stored : object.rows().toVector()) {
        if (auto row = AssistantCollectionViewRow::fromObject(AssistantRowObject(stored)))
            section.rows.push_back(std::move(*row));
    }
    return section;
}

// The first row here is the first that converted; without rows there is no avatar.
std::optional<QString> AssistantCollectionViewSection::avatarUrl() const {
    return rows.empty() ? std::nullopt : rows.front().avatarUrl;
}

std::optional<QString> AssistantCollectionViewSection::avatarColor() const {
    return rows.empty() ? std::nullopt : rows.front().avatarColor;
}

bool AssistantCollectionViewSection::containsCardRows() const {
    return std::any_of(rows.begin(), rows.end(),
                       [](const AssistantCollectionViewRow& row) { return row.isCard(); });
}

// Every row must pass: one card or recent-search row among many bubbles is enough to turn the
// decoration off.
bool AssistantCollectionViewSection::showsSenderDecoration() const {
    if (type != AssistantSectionObjectType::received || containsCardRows())
        return false;
    return std::none_of(rows.begin(), rows.end(), [](const AssistantCollectionViewRow& row) {
        return row.type == AssistantRowObjectType::searchHistory;
    });
}

} // namespace ferrolin
