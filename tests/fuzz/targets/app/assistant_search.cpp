// The assistant's answer to a search (and to the suggestions and recent searches it offers):
// decoded, written back, and its messages stored after the search conversation.
#include "Models/AssistantSearchResponseCodable.h"
#include "tests/fuzz/AssistantAnswers.h"

using namespace ferrolin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    if (const auto answer = fuzz::assistant::decoded<AssistantSearchResponseCodable>(
            fuzz::assistant::body(data, size)))
        fuzz::assistant::storeMessages(answer->responses);
    return 0;
}
