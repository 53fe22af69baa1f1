/*
 * Supplies the name screen's texts and colours, and starts the editable names and the avatar from
 * the profile.
 */
#include "Modules/Submission/SubmissionIdentityViewModel.h"

#include "Extensions/ColorPalette.h"
#include "Extensions/V330.h"
#include "Extensions/V350.h"

namespace ferrolin {

// The picked image starts empty, so the screen loads the avatar from its address until the member
// chooses a photo. The blue background stands in when there is no cached profile.
SubmissionIdentityViewModel::SubmissionIdentityViewModel(
    const ProfileModel& profile, const std::optional<ProfileModel>& cachedProfile)
    : firstName(profile.firstName), lastName(profile.lastName), imageUrl_(profile.avatar.url),
      imageBackgroundColor_(cachedProfile ? cachedProfile->avatar.color
                                          : ColorPalette::imageBackgroundBlue) {}

QString SubmissionIdentityViewModel::nextButtonTitle() const {
    return V330::profileEditNextButtonTitle();
}
QString SubmissionIdentityViewModel::title() const {
    return V350::submissionIdentityTitle();
}
QString SubmissionIdentityViewModel::subTitle() const {
    return V350::submissionIdentitySubTitle();
}
QString SubmissionIdentityViewModel::firstNamePlaceholder() const {
    return V330::profileEditFirstName();
}
QString SubmissionIdentityViewModel::lastNamePlaceholder() const {
    return V330::profileEditLastName();
}

// Static, because it depends on the flag alone: the button blue when enabled, black at 10 %
// opacity when not.
ui::Color SubmissionIdentityViewModel::nextButtonBackgroundColor(bool isEnabled) {
    return isEnabled ? ColorPalette::systemButtonBlue : ui::Color::black().withAlpha(0.1);
}

} // namespace ferrolin
