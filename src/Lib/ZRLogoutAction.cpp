#include "Lib/ZRLogoutAction.h"

#include "API/APIClientUnversioned.h"
#include "API/APIClientV1.h"
#include "API/APIClientV2.h"
#include "Application/ZRApplicationBadgeController.h"
#include "Lib/SessionCache.h"
#include "Modules/Multitenant/BrandingAssetsManager.h"

namespace ferrolin {

namespace {

std::function<void()>& showRootAction() {
    static std::function<void()> action;
    return action;
}

} // namespace

void ZRLogoutAction::setShowRoot(std::function<void()> showRoot) {
    showRootAction() = std::move(showRoot);
}

void ZRLogoutAction::logout(LogoutReason reason) {
    APIClientV1::shared()->cancelAllTasks();
    APIClientV2::shared()->cancelAllTasks();
    APIClientUnversioned::shared()->cancelAllTasks();
    SessionCache::sharedInstance().resetCache(reason);
    ZRApplicationBadgeController::resetBadgeNumber();
    if (reason == LogoutReason::switchToNewProgram)
        return;
    // A switch keeps the images the chooser has just downloaded for the new program.
    BrandingAssetsManager::defaultManager().resetAssets();
    if (showRootAction())
        showRootAction()();
}

} // namespace ferrolin
