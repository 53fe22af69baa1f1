// One item that a program shared: its attachments in the order they were given. An item may
// come without an attachment list at all, which is not the same as an empty one.
#pragma once

#include "platform/extension/ItemProvider.h"

#include <memory>
#include <optional>
#include <vector>

namespace extension {

struct ExtensionItem {
    std::optional<std::vector<std::shared_ptr<ItemProvider>>> attachments;
};

} // namespace extension
