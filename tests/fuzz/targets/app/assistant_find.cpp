// The assistant's opening answer of the general search (what it offers to find before the
// member asks): decoded, written back, and its messages stored as the conversation's first.
#include "Models/AssistantInitialSearchResponseCodable.h"
#include "tests/fuzz/AssistantAnswers.h"

using namespace ferrolin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    if (const auto answer = fuzz::assistant::decoded<AssistantInitialSearchResponseCodable>(
            fuzz::assistant::body(data, size)))
        fuzz::assistant::storeMessages(answer->responses);
    return 0;
}
