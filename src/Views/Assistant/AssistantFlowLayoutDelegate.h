// What the assistant's chat layout asks of its list's controller: which rows carry the
// sender's avatar, and its picture or colour.
#pragma once

#include "platform/ui/IndexPath.h"

#include <QString>

#include <optional>

namespace ferrolin {

class AssistantFlowLayoutDelegate {
public:
    virtual ~AssistantFlowLayoutDelegate() = default;
    virtual bool showsSender(const ui::IndexPath& indexPath) const = 0;
    virtual std::optional<QString> senderAvatarUrl(const ui::IndexPath& indexPath) const = 0;
    /// A "#" and six hexadecimal digits.
    virtual std::optional<QString> senderAvatarColor(const ui::IndexPath& indexPath) const = 0;
};

} // namespace ferrolin
