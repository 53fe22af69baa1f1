/*
 * Keeps the application's badge number and the launcher's count equal by writing both in one call,
 * while reads ask the application alone.
 */
#include "Application/ZRApplicationBadgeController.h"

#include "platform/push/LauncherBadge.h"
#include "platform/ui/Application.h"

#include <algorithm>

namespace ferrolin {

namespace {

push::LauncherBadge& launcherBadge() {
    // Created at the first call and never deleted, so its destructor does not run at exit.
    static push::LauncherBadge* badge =
        new push::LauncherBadge(QDBusConnection::sessionBus(), u"ferrolin.desktop"_qs);
    return *badge;
}

} // namespace

int ZRApplicationBadgeController::badgeNumber() {
    return ui::Application::shared().applicationIconBadgeNumber();
}

void ZRApplicationBadgeController::setBadgeNumber(int number) {
    // Both receivers get the clamped value: -3 becomes 0, 4 stays 4.
    const int stored = std::max(number, 0);
    ui::Application::shared().setApplicationIconBadgeNumber(stored);
    launcherBadge().setCount(stored);
}

} // namespace ferrolin
