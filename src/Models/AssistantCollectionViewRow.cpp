/*
 * Turns a stored row record into a plain value for drawing. The row's own texts come from one bulk
 * read of the record, while its lists and subject are reached through the record's accessors and
 * converted by their own types. An unknown kind yields no row at all, but a result without a
 * display form drops out alone.
 */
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
    // The row's texts with one read of the record rather than one per field: a conversation may
    // hold thousands of rows, each read again when its section changes.
    const QHash<QString, QVariant> values = object.object().values();
    const auto optionalText = [&values](const QString& property) {
        return RecordObject::optionalString(values, property);
    };
    // The stored kind is free text and is matched before any list is read: "Results" with a
    // capital matches no case, so that row ends here.
    const std::optional<AssistantRowObjectType> type =
        fromRawValue<AssistantRowObjectType>(values.value(u"type"_qs).toString());
    if (!type)
        return std::nullopt;
    AssistantCollectionViewRow row;
    row.id = values.value(u"id"_qs).toString();
    row.type = *type;
    row.text = optionalText(u"text"_qs);
    // Order is kept but positions can shift: if the second of three stored results has no value,
    // this list holds two, and index 1 is the third stored one.
    for (const objectdb::Object& stored : object.results().toVector()) {
        if (auto result = AssistantSearchResult::fromObject(AssistantSearchResultObject(stored)))
            row.results.push_back(std::move(*result));
    }
    // Buttons convert one for one, so their positions do match the stored list.
    row.categories = buttonsOf(object.categories());
    row.viewAllEndpoint = optionalText(u"viewAllEndpoint"_qs);
    row.searchHistory = buttonsOf(object.searchHistory());
    if (const std::optional<AssistantSubjectObject> subject = object.subject())
        row.subject = AssistantSubject::fromObject(*subject);
    row.avatarUrl = optionalText(u"avatarUrl"_qs);
    row.avatarColor = optionalText(u"avatarColor"_qs);
    return row;
}

// A singleItemMessage row is not counted as a card, so it does not by itself take the sender
// decoration from its section.
bool AssistantCollectionViewRow::isCard() const {
    return type == AssistantRowObjectType::results || type == AssistantRowObjectType::categories ||
           type == AssistantRowObjectType::singleItem;
}

} // namespace ferrolin
