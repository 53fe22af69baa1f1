#include "Lib/ZRLogoutAction.h"

#include "API/APIClientUnversioned.h"
#include "API/APIClientV1.h"
#include "API/APIClientV2.h"
#include "Lib/SessionCache.h"

namespace ferrolin {

void ZRLogoutAction::logout(LogoutReason reason) {
    APIClientV1::shared()->cancelAllTasks();
    APIClientV2::shared()->cancelAllTasks();
    APIClientUnversioned::shared()->cancelAllTasks();
    SessionCache::sharedInstance().resetCache(reason);
}

} // namespace ferrolin
