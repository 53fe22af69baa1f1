// The assistant's bootstrap answer (the configuration of its screens): decoded, written back,
// kept in the session's stored form and read from it, and the opening messages of each search
// category stored as a category search opens with them.
#include "Models/AssistantBootstrapResponseCodable.h"
#include "tests/fuzz/AssistantAnswers.h"

#include <stdexcept>

using namespace ferrolin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    const auto bootstrap = fuzz::assistant::decoded<AssistantBootstrapResponseCodable>(
        fuzz::assistant::body(data, size));
    if (!bootstrap)
        return 0;
    try {
        fuzz::check(AssistantBootstrapResponseCodable::fromPropertyList(
                        bootstrap->toPropertyList()) == *bootstrap,
                    "a stored bootstrap reads back the same");
    } catch (const std::invalid_argument&) {
        fuzz::check(false, "a stored bootstrap reads");
    }
    bootstrap->landing.title();
    bootstrap->quickAccess.title();
    for (const auto* category : {&bootstrap->search.searchDefault, &bootstrap->search.people,
                                 &bootstrap->search.channels, &bootstrap->search.contents})
        fuzz::assistant::storeMessages(category->items);
    return 0;
}
