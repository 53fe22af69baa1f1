// What the tab screens ask of the app's tab bar, which builds them and so sits above them.
#pragma once

namespace ferrolin {

class MainTabBar {
public:
    virtual ~MainTabBar() = default;

    /// Refreshes the program, then the membership (with the assistant badge), and the channels.
    virtual void refreshProgramData() = 0;
    /// Resets the unread highlights on the service when the icon shows a badge, and clears it.
    virtual void resetUnreadHighlightsBadge() = 0;
};

} // namespace ferrolin
