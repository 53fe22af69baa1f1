/*
 * Builds the list sections of one notification without storing them. Each section gets a single
 * row filled from the decoded notification, and the pair puts the message first and the card, if
 * there is one, second. The notifications controller collects such pairs for a whole page and
 * writes them in one go.
 */
#include "Modules/Assistant/AssistantNotificationTableElementFactory.h"

#include "platform/foundation/PercentEncoding.h"

namespace ferrolin {

AssistantSectionObject AssistantNotificationTableElementFactory::descriptionSection(
    const AssistantNotificationInnerResponseCodable& notification) {
    // A notification without an avatar gives a row with neither address nor colour; the message is
    // shown all the same.
    const std::optional<AssistantNotificationAvatarCodable>& avatar = notification.avatar;
    const AssistantRowObject row(AssistantRowObjectType::singleItemMessage,
                                 foundation::PercentEncoding::removing(notification.encodedText),
                                 std::nullopt, avatar ? avatar->url : std::nullopt,
                                 avatar ? avatar->color : std::nullopt);
    AssistantSectionObject section(AssistantSectionObjectType::received);
    section.rows().append(row.object());
    return section;
}

std::optional<AssistantSectionObject> AssistantNotificationTableElementFactory::subjectSection(
    const AssistantNotificationInnerResponseCodable& notification) {
    if (!notification.subject)
        return std::nullopt;
    AssistantRowObject row(AssistantRowObjectType::singleItem, std::nullopt);
    row.setSubject(AssistantSubjectObject::fromCodable(*notification.subject));
    // The number becomes decimal text, so 57 gives "57", which the controller checks with
    // StringlyTypedId::parse before it acknowledges a tapped card.
    if (notification.id)
        row.setId(QString::number(notification.id->intValue));
    AssistantSectionObject section(AssistantSectionObjectType::received);
    section.rows().append(row.object());
    return section;
}

AssistantSectionArrayObject::SectionPair AssistantNotificationTableElementFactory::sectionPair(
    const AssistantNotificationInnerResponseCodable& notification) {
    return {descriptionSection(notification), subjectSection(notification)};
}

} // namespace ferrolin
