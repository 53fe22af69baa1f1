// What the profile screen shows besides its loaded data: its fixed texts, the header it starts
// from (and returns to on a pull to refresh), and whether it has a navigation bar and which of
// its sections it shows. Everything is derived once, from the header model it is made with:
// another member's profile has a bar and no bookmarks; a private one shows the private notice
// instead of the followed channels and the activity; a guest's own profile shows neither.
#pragma once

#include "Views/Profile/UserInformation/UserInformationViewModel.h"

#include <QString>
#include <memory>

namespace ferrolin {

class ReactionModel;
class SessionCache;

class ProfileViewModel {
public:
    struct Constants {
        static constexpr int navigationBarHeight = 44;
    };

    explicit ProfileViewModel(std::shared_ptr<const UserInformationViewModel> userInformation);
    /// A loading header with no profile: personal or not, connect offered to other members.
    static std::shared_ptr<ProfileViewModel> make(bool isPersonal);
    /// Another member from a likes list: connect offered unless the reaction is the signed-in
    /// member's own (or there is no signed-in profile to compare with).
    static std::shared_ptr<ProfileViewModel> make(const ReactionModel& reaction,
                                                  const SessionCache& session);

    const std::shared_ptr<const UserInformationViewModel>& defaultUserInformationViewModel() const {
        return defaultUserInformationViewModel_;
    }
    void setDefaultUserInformationViewModel(std::shared_ptr<const UserInformationViewModel> model) {
        defaultUserInformationViewModel_ = std::move(model);
    }
    bool isPersonal() const { return defaultUserInformationViewModel_->isPersonal; }

    const QString title;
    const QString profileEditedAlert;
    const bool displayNavigationBar;
    const int navigationBarHeight;
    const bool displayBookmarks;
    const bool displayPrivateProfile;
    const bool displayChannels;
    const bool displayActivities;

private:
    std::shared_ptr<const UserInformationViewModel> defaultUserInformationViewModel_;
};

} // namespace ferrolin
