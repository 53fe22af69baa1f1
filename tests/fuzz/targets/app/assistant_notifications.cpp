// A page of the assistant's notifications: decoded, written back, and stored as the
// notifications list stores its pages (each notification's bubble and card).
#include "Models/AssistantNotificationResponseCodable.h"
#include "tests/fuzz/AssistantAnswers.h"

using namespace ferrolin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    if (const auto page = fuzz::assistant::decoded<AssistantNotificationResponseCodable>(
            fuzz::assistant::body(data, size)))
        fuzz::assistant::storeNotifications(*page);
    return 0;
}
