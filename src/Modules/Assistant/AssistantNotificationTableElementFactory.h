// Turns one assistant notification into new (unstored) sections of the notifications list: a
// received bubble with the message and the sender's avatar, and, when the notification carries
// a subject, a received card below it.
#pragma once

#include "Models/AssistantNotificationInnerResponseCodable.h"
#include "Models/AssistantSectionArrayObject.h"

#include <optional>

namespace ferrolin {

class AssistantNotificationTableElementFactory {
public:
    AssistantNotificationTableElementFactory() = delete;

    /// One "singleItemMessage" row with the decoded text (none when it does not decode) and the
    /// avatar's address and colour.
    static AssistantSectionObject
    descriptionSection(const AssistantNotificationInnerResponseCodable& notification);
    /// One "singleItem" row with the subject's card; its id is the notification's id, by which
    /// a tap acknowledges it. A notification without an id keeps the row's own fresh id, so
    /// that no two cards share a key and none stands for a notification 0.
    static std::optional<AssistantSectionObject>
    subjectSection(const AssistantNotificationInnerResponseCodable& notification);
    static AssistantSectionArrayObject::SectionPair
    sectionPair(const AssistantNotificationInnerResponseCodable& notification);
};

} // namespace ferrolin
