/*
 * Maps raw numbers to tabs and works out the member's tab list from the session as it stands at
 * each call.
 */
#include "Controllers/TabBarController/Tab.h"

#include "Lib/SessionCache.h"

namespace ferrolin {

std::optional<Tab> tabFromRawValue(int rawValue) {
    // The upper bound is the raw value of Tab::profile, so a tab numbered 5 has to raise it.
    if (rawValue < 0 || rawValue > 4)
        return std::nullopt;
    return static_cast<Tab>(rawValue);
}

QList<Tab> Tabs::memberTabs(const SessionCache& session) {
    const std::optional<ProgramMembership>& membership = session.programMembership();
    const bool active = membership && membership->status == UserStatus::active;
    const bool submissionAllowed = session.program() && session.program()->allowMobileSubmission;
    QList<Tab> tabs{Tab::home, Tab::explore};
    if (active) {
        if (submissionAllowed)
            tabs.append(Tab::submit);
        tabs.append(Tab::assistant);
    }
    // A position in the list is not a raw value: without an active membership, profile sits at
    // index 2 while its raw value is 4.
    if (session.profile())
        tabs.append(Tab::profile);
    return tabs;
}

} // namespace ferrolin
