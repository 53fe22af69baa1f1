// The subject of an assistant message (a carousel of results, a list of buttons, a notification
// card): decoded, written back, and stored both as the subject of a reply in the search
// conversation and as the card of a notification.
#include "Models/AssistantNotificationResponseCodable.h"
#include "Models/AssistantSubjectResponseCodable.h"
#include "tests/fuzz/AssistantAnswers.h"

using namespace ferrolin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    const auto subject = fuzz::assistant::decoded<AssistantSubjectResponseCodable>(
        fuzz::assistant::body(data, size));
    if (!subject)
        return 0;
    subject->description();
    AssistantResponseCodable reply;
    reply.authorType = u"bot"_qs;
    reply.name = u"Vov"_qs;
    reply.encodedText = u"Found%20these"_qs;
    reply.subject = subject;
    reply.viewAllEndpoint = u"results"_qs;
    fuzz::assistant::storeMessages({reply});

    AssistantNotificationInnerResponseCodable notification;
    static_cast<AssistantMessageFields&>(notification) = reply;
    notification.id = StringlyTypedId{42};
    AssistantNotificationResponseCodable page;
    page.notifications = {notification};
    fuzz::assistant::storeNotifications(page);
    return 0;
}
