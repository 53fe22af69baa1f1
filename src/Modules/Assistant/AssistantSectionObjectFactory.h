// Turns assistant messages into new (unstored) sections and rows of a conversation. A message
// without subject is one text bubble, sent when its author is exactly "self"; a carousel gives
// its text bubble and a section of its results and category buttons; a button list gives its
// text bubble and a section of recent searches; a notification gives nothing here (the
// notifications list builds its own rows). Buttons that cannot be shown or called are left
// out; a text that does not decode drops the bubble of a carousel or button list.
#pragma once

#include "Models/AssistantResponseCodable.h"
#include "Models/AssistantSectionObject.h"

#include <vector>

namespace ferrolin {

class AssistantSectionObjectFactory {
public:
    AssistantSectionObjectFactory() = delete;

    /// The sections of `messages`, in order. Each message is freed once its sections are made:
    /// an answer's messages and the sections made of them are not held whole at once.
    static std::vector<AssistantSectionObject>
    sections(std::vector<AssistantResponseCodable> messages);
    static std::vector<AssistantSectionObject>
    textSections(const AssistantResponseCodable& message);
    static std::vector<AssistantSectionObject>
    carouselSections(const AssistantResponseCodable& message);
    static std::vector<AssistantSectionObject>
    buttonListSections(const AssistantResponseCodable& message);
};

} // namespace ferrolin
