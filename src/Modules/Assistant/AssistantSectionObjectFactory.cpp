/*
 * Converts decoded messages into the section and row objects that a conversation stores. The entry
 * method walks the messages in order, chooses a builder by the subject's type and appends what it
 * returns, except that a plain text following a text of the same side is added to the section
 * before it. The builders share the small helpers above them and return sections that belong to no
 * conversation yet.
 */
#include "Modules/Assistant/AssistantSectionObjectFactory.h"

#include "Models/AssistantButtonObject.h"
#include "Models/AssistantRowObject.h"
#include "Models/AssistantSearchResultObject.h"

namespace ferrolin {

namespace {

using SubjectKind = AssistantSubjectResponseCodable::Type;

AssistantSectionObject sectionWith(AssistantSectionObjectType type, const AssistantRowObject& row) {
    AssistantSectionObject section(type);
    section.rows().append(row.object());
    return section;
}

/// The received bubble of the message's text, when the text decodes.
void appendTextBubble(const AssistantResponseCodable& message,
                      std::vector<AssistantSectionObject>& sections) {
    if (const std::optional<QString> text = message.text())
        sections.push_back(sectionWith(AssistantSectionObjectType::received,
                                       AssistantRowObject(AssistantRowObjectType::text, text)));
}

// The list is passed by value but refers to the row's own list, so what is appended here is what
// the caller finds in its row afterwards. The order of the buttons is kept.
void appendButtons(const std::vector<ButtonCodable>& buttons, objectdb::List list) {
    for (const ButtonCodable& button : buttons) {
        if (const auto record = AssistantButtonObject::fromCodable(button))
            list.append(record->object());
    }
}

/// The section of a plain text message's bubble.
AssistantSectionObjectType textSectionType(const AssistantResponseCodable& message) {
    // The comparison is exact: "Self" would give a received bubble.
    return message.author == u"self"_qs ? AssistantSectionObjectType::sent
                                        : AssistantSectionObjectType::received;
}

/// Whether a text bubble of a section of `type` joins `last`, as the conversation joins
/// touching sections of one kind whose touching rows are of one kind.
bool textJoins(const AssistantSectionObject& last, AssistantSectionObjectType type) {
    // The emptiness test has to precede the access to the last row, as a count of 0 would ask for
    // index -1. Only the last row counts: a section that ends in result cards takes no text.
    const objectdb::List rows = last.rows();
    return last.type() == rawValue(type) && !rows.isEmpty() &&
           AssistantRowObject(rows.at(rows.count() - 1)).type() ==
               rawValue(AssistantRowObjectType::text);
}

} // namespace

std::vector<AssistantSectionObject>
AssistantSectionObjectFactory::sections(std::vector<AssistantResponseCodable> messages) {
    std::vector<AssistantSectionObject> all;
    for (AssistantResponseCodable& entry : messages) {
        // The local takes over the content and is destroyed at the end of the pass, on the
        // continue below as well; the vector is left with emptied entries.
        const AssistantResponseCodable message = std::move(entry);
        std::vector<AssistantSectionObject> built;
        // Three texts by "self", "self" and another author give two sections: a sent one with two
        // rows and a received one with one. A received text after a carousel that gave only its
        // bubble joins that bubble's section, while after one that ends in cards or category
        // buttons it starts a new section.
        if (!message.subject && !all.empty() && textJoins(all.back(), textSectionType(message))) {
            // A run of text messages is one section: no section is made only to be joined.
            all.back().rows().append(
                AssistantRowObject(AssistantRowObjectType::text, message.text()).object());
            continue;
        }
        // A subject of another type matches no branch, so nothing is built and the message adds no
        // section.
        if (!message.subject)
            built = textSections(message);
        else if (message.subject->type == SubjectKind::carousel)
            built = carouselSections(message);
        else if (message.subject->type == SubjectKind::button_list)
            built = buttonListSections(message);
        all.insert(all.end(), built.begin(), built.end());
    }
    return all;
}

std::vector<AssistantSectionObject>
AssistantSectionObjectFactory::textSections(const AssistantResponseCodable& message) {
    // Unlike the bubble of a carousel or button list, this row is made even when the text does not
    // decode; it then holds no text.
    return {sectionWith(textSectionType(message),
                        AssistantRowObject(AssistantRowObjectType::text, message.text()))};
}

std::vector<AssistantSectionObject>
AssistantSectionObjectFactory::carouselSections(const AssistantResponseCodable& message) {
    std::vector<AssistantSectionObject> sections;
    appendTextBubble(message, sections);
    // Collects the results row and the categories row, in that order. A message with a text, three
    // items and two usable buttons gives two sections: the bubble, then this one with a row of
    // three results and a row of two categories.
    AssistantSectionObject cards(AssistantSectionObjectType::received);
    const AssistantSubjectResponseCodable& subject = *message.subject;
    if (subject.items && !subject.items->empty()) {
        // The message's text goes into this row as well as into the bubble, along with the
        // endpoint for the full list.
        const AssistantRowObject results(AssistantRowObjectType::results, message.text(),
                                         message.viewAllEndpoint);
        for (const AssistantSubjectItemResponseCodable& item : *subject.items)
            results.results().append(AssistantSearchResultObject::fromCodable(item).object());
        cards.rows().append(results.object());
    }
    if (subject.buttons) {
        const AssistantRowObject categories(AssistantRowObjectType::categories, std::nullopt);
        appendButtons(*subject.buttons, categories.categories());
        // Tested after the conversion, since buttons may all have been left out; an empty row is
        // not added.
        if (!categories.categories().isEmpty())
            cards.rows().append(categories.object());
    }
    // Without items and usable buttons there is no second section, and the bubble, if any, is all
    // that is returned.
    if (!cards.rows().isEmpty())
        sections.push_back(cards);
    return sections;
}

std::vector<AssistantSectionObject>
AssistantSectionObjectFactory::buttonListSections(const AssistantResponseCodable& message) {
    std::vector<AssistantSectionObject> sections;
    appendTextBubble(message, sections);
    // An absent list counts as an empty one, which leaves only the text bubble.
    const std::vector<ButtonCodable> buttons =
        message.subject->buttons.value_or(std::vector<ButtonCodable>());
    if (!buttons.empty()) {
        const AssistantRowObject history(AssistantRowObjectType::searchHistory, std::nullopt);
        appendButtons(buttons, history.searchHistory());
        sections.push_back(sectionWith(AssistantSectionObjectType::received, history));
    }
    return sections;
}

} // namespace ferrolin
