/*
 * Derives from one header model the fixed flags that decide which parts of a profile show; both
 * factories just build that header and leave the rest to the constructor.
 */
#include "Controllers/Profile/ProfileViewModel.h"

#include "Extensions/V330.h"
#include "Lib/SessionCache.h"
#include "Models/ReactionModel.h"

namespace ferrolin {

// Members initialize in the order the class declares them, and this list relies on it:
// displayChannels reads displayPrivateProfile, displayActivities reads displayChannels, and the
// header, declared last, is moved from only after the flags have read it.
ProfileViewModel::ProfileViewModel(std::shared_ptr<const UserInformationViewModel> header)
    : title(V330::profileTitle()), profileEditedAlert(V330::profileSuccessfulUpdateAlert()),
      displayNavigationBar(!header->isPersonal),
      navigationBarHeight(header->isPersonal ? 0 : Constants::navigationBarHeight),
      displayBookmarks(header->isPersonal),
      displayPrivateProfile(!header->isPersonal && header->isPrivate),
      displayChannels(!(displayPrivateProfile || header->isGuest)),
      displayActivities(displayChannels), defaultUserInformationViewModel_(std::move(header)) {}

std::shared_ptr<ProfileViewModel> ProfileViewModel::make(bool isPersonal) {
    return std::make_shared<ProfileViewModel>(
        std::make_shared<UserInformationViewModel>(nullptr, isPersonal, !isPersonal, true));
}

std::shared_ptr<ProfileViewModel> ProfileViewModel::make(const ReactionModel& reaction,
                                                         const SessionCache& session) {
    const bool own = session.profile() && session.profile()->userId == reaction.userId;
    return std::make_shared<ProfileViewModel>(
        std::make_shared<UserInformationViewModel>(reaction, !own));
}

} // namespace ferrolin
