// What the profile header shows, ready to copy into its subviews: the colours of the band, the
// avatar, the name line (with a white lock on the member's own private profile), the position,
// location and birthday rows and whether each shows, which of the edit, connect and promotion
// buttons is offered, and whether the details are still loading.
//
// A snapshot: the member's status and the program's hidden profile fields are read from the
// session once, when the model is built. A field the program hides never reaches the header:
// it is left out of the line it would be part of, and a row with nothing left is hidden.
#pragma once

#include "Models/AvatarModel.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

#include <QString>
#include <optional>
#include <vector>

namespace ferrolin {

class ProfileModel;
class ReactionModel;

class UserInformationViewModel {
public:
    struct Constants {
        static constexpr int topBarOffset = 20;
        /// The header's name font, which also sizes the lock in front of the name.
        static ui::Font nameFont() { return ui::Font::boldSystem(18); }
        static const QString& fullNamePlaceholder();
        static const QString& positionPlaceholder();
        static const QString& locationPlaceholder();
        static const QString& birthdayPlaceholder();
        static const QString& editButtonTitle();
        static const QString& comingSoon();
        static const QString& joinNowTitle();
        static const QString& completeRegistrationTitle();
    };

    UserInformationViewModel(const std::optional<AvatarModel>& avatar,
                             const std::optional<QString>& firstName,
                             const std::optional<QString>& lastName,
                             std::optional<ui::AttributedString> position,
                             std::optional<QString> location, std::optional<QString> birthday,
                             bool isPersonal, bool canConnect, bool isLoading, bool isPrivate);
    /// The header of `profile`; without a profile, a header with no name or details.
    UserInformationViewModel(const ProfileModel* profile, bool isPersonal, bool canConnect,
                             bool isLoading);
    /// The loading header of another member opened from a likes list.
    UserInformationViewModel(const ReactionModel& reaction, bool canConnect);

    const bool isPersonal;
    const bool isGuest;
    const int topBarOffset;
    const ui::Color topBackgrountColor;
    const std::vector<ui::Color> backgroundGradientColors;
    const std::vector<double> backgroundGradientLocations;
    const ui::Image avatarPlaceholder;
    const std::optional<QUrl> avatarUrl;
    const ui::Color avatarColor;
    const ui::AttributedString fullName;
    const bool positionIsHidden;
    const std::optional<ui::AttributedString> position;
    const bool locationIsHidden;
    const std::optional<QString> location;
    const bool birthdayIsHidden;
    const std::optional<QString> birthday;
    const bool detailsIsHidden;
    const bool editButtonIsHidden;
    const QString editButtonTitle;
    const bool connectButtonIsHidden;
    const bool promotionButtonIsHidden;
    const QString promotionButtonTitle;
    const QString comingSoon;
    const bool loadingViewIsHidden;
    const bool isPrivate;

private:
    struct SessionFacts;
    UserInformationViewModel(const std::optional<AvatarModel>& avatar,
                             const std::optional<QString>& firstName,
                             const std::optional<QString>& lastName,
                             std::optional<ui::AttributedString> position,
                             std::optional<QString> location, std::optional<QString> birthday,
                             bool isPersonal, bool canConnect, bool isLoading, bool isPrivate,
                             const SessionFacts& session);
    UserInformationViewModel(const ProfileModel* profile, bool isPersonal, bool canConnect,
                             bool isLoading, const SessionFacts& session);
};

} // namespace ferrolin
