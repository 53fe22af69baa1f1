#include "Models/AssistantCollectionViewRow.h"

namespace ferrolin {

namespace {

std::vector<AssistantSearchButton> buttonsOf(const objectdb::List& list) {
    std::vector<AssistantSearchButton> buttons;
    for (const objectdb::Object& button : list.toVector())
        buttons.push_back(AssistantSearchButton::fromObject(AssistantButtonObject(button)));
    return buttons;
}

} // namespace

std::optional<AssistantCollectionViewRow>
AssistantCollectionViewRow::fromObject(const AssistantRowObject& object) {
    const std::optional<AssistantRowObjectType> type =
        fromRawValue<AssistantRowObjectType>(object.type());
    if (!type)
        return std::nullopt;
    AssistantCollectionViewRow row;
    row.id = object.id();
    row.type = *type;
    row.text = object.text();
    for (const objectdb::Object& stored : object.results().toVector()) {
        if (auto result = AssistantSearchResult::fromObject(AssistantSearchResultObject(stored)))
            row.results.push_back(std::move(*result));
    }
    row.categories = buttonsOf(object.categories());
    row.viewAllEndpoint = object.viewAllEndpoint();
    row.searchHistory = buttonsOf(object.searchHistory());
    if (const std::optional<AssistantSubjectObject> subject = object.subject())
        row.subject = AssistantSubject::fromObject(*subject);
    row.avatarUrl = object.avatarUrl();
    row.avatarColor = object.avatarColor();
    return row;
}

bool AssistantCollectionViewRow::isCard() const {
    return type == AssistantRowObjectType::results || type == AssistantRowObjectType::categories ||
           type == AssistantRowObjectType::singleItem;
}

} // namespace ferrolin
