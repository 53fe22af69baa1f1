// The request that started the extension: the items that were shared, and the one way the
// request ends, completed or cancelled with an error. The first end counts; later calls change
// nothing. Whoever runs the extension is told once, when it ends (the desktop's host then quits
// the process with a status that says which).
#pragma once

#include "platform/extension/ExtensionError.h"
#include "platform/extension/ExtensionItem.h"

#include <functional>
#include <optional>
#include <vector>

namespace extension {

class ExtensionContext {
public:
    enum class Outcome { pending, completed, cancelled };
    using EndHandler = std::function<void(Outcome, const std::optional<ExtensionError>&)>;

    explicit ExtensionContext(std::vector<ExtensionItem> inputItems, EndHandler ended = {});

    const std::vector<ExtensionItem>& inputItems() const { return inputItems_; }
    /// Ends the request as done. The items are what the extension hands back (none here).
    void completeRequestReturningItems(const std::vector<ExtensionItem>& items = {});
    /// Ends the request as not done, for `error`.
    void cancelRequestWithError(const ExtensionError& error);

    Outcome outcome() const { return outcome_; }
    /// The error of a cancelled request.
    const std::optional<ExtensionError>& cancelError() const { return cancelError_; }

private:
    void end(Outcome outcome);

    std::vector<ExtensionItem> inputItems_;
    EndHandler ended_;
    Outcome outcome_ = Outcome::pending;
    std::optional<ExtensionError> cancelError_;
};

} // namespace extension
