/*
 * Both ways of ending a request meet in end(), which lets the outcome leave pending only once
 * before it calls the handler.
 */
#include "platform/extension/ExtensionContext.h"

namespace extension {

ExtensionContext::ExtensionContext(std::vector<ExtensionItem> inputItems, EndHandler ended)
    : inputItems_(std::move(inputItems)), ended_(std::move(ended)) {}

void ExtensionContext::completeRequestReturningItems(const std::vector<ExtensionItem>&) {
    end(Outcome::completed);
}

void ExtensionContext::cancelRequestWithError(const ExtensionError& error) {
    // Tested before end() so that a late cancel can't replace the stored error or give a completed
    // request one.
    if (outcome_ == Outcome::pending)
        cancelError_ = error;
    end(Outcome::cancelled);
}

void ExtensionContext::end(Outcome outcome) {
    if (outcome_ != Outcome::pending)
        return;
    outcome_ = outcome;
    if (ended_)
        ended_(outcome_, cancelError_);
}

} // namespace extension
