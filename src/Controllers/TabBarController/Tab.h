// The tabs of the main interface, by the raw values the router selects them with, and which of
// them the signed-in member has.
#pragma once

#include <QList>

#include <optional>

namespace ferrolin {

class SessionCache;

enum class Tab { home = 0, explore = 1, submit = 2, assistant = 3, profile = 4 };

/// The tab of `rawValue`, or nothing outside 0 to 4.
std::optional<Tab> tabFromRawValue(int rawValue);

struct Tabs {
    /// The member's tabs in display order: home and explore; submit (when the program allows
    /// mobile submission) and assistant for an active member; profile when a profile is stored.
    static QList<Tab> memberTabs(const SessionCache& session);
};

} // namespace ferrolin
