// The app icon's badge number: kept by the application and sent to the desktop's launcher
// (push::LauncherBadge on the session bus), where docks that read it show it.
#pragma once

#include <QtGlobal>

namespace ferrolin {

class ZRApplicationBadgeController {
public:
    static int badgeNumber();
    /// Any number below 1 is stored as 0.
    static void setBadgeNumber(int number);
    static void resetBadgeNumber() { setBadgeNumber(0); }
};

} // namespace ferrolin
