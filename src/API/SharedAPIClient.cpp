#include "API/SharedAPIClient.h"

namespace ferrolin {

namespace {

// Never destroyed: a client's request may end while the program exits.
std::function<void()>& sessionRefusedAction() {
    static auto* action = new std::function<void()>();
    return *action;
}

} // namespace

void setSessionRefusedAction(std::function<void()> action) {
    sessionRefusedAction() = std::move(action);
}

void runSessionRefusedAction() {
    // A copy: the action may install another while it runs.
    if (const std::function<void()> action = sessionRefusedAction())
        action();
}

} // namespace ferrolin
