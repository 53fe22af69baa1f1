/*
 * Turns a profile, a reaction or loose field values, together with the session's membership status
 * and hidden fields, into the finished constant values of the profile header. The constructors
 * form a chain: the profile and reaction ones compose the row texts or put in placeholders, the
 * session is read once on the way, and one private constructor sets all the fields from what
 * reaches it. A missing text travels as an empty optional and ends as a hidden row. Nothing is
 * recomputed later, so a change of the session or the profile shows only in a newly built model.
 */
#include "Views/Profile/UserInformation/UserInformationViewModel.h"

#include "Extensions/ColorPalette.h"
#include "Extensions/DateFormatters.h"
#include "Extensions/ImageZR.h"
#include "Extensions/StringZR.h"
#include "Extensions/V330.h"
#include "Extensions/V331.h"
#include "Extensions/ZRUtilities.h"
#include "Lib/SessionCache.h"
#include "Models/ProfileModel.h"
#include "Models/ReactionModel.h"

#include <QTimeZone>
#include <set>

namespace ferrolin {

// The session values one model is built from, read in a single pass so that the guest, edit and
// promotion flags all rest on the same status. Without a membership `status` stays empty; without
// a program `hiddenFields` stays empty and no row is hidden on the program's account.
struct UserInformationViewModel::SessionFacts {
    std::optional<UserStatus> status;
    std::set<ProfileField> hiddenFields;

    static SessionFacts read() {
        const SessionCache& session = SessionCache::sharedInstance();
        SessionFacts facts;
        if (const auto& membership = session.programMembership())
            facts.status = membership->status;
        if (const auto& program = session.program())
            facts.hiddenFields = program->hiddenProfileFields;
        return facts;
    }
    bool hides(ProfileField field) const { return hiddenFields.contains(field); }
    // An empty optional compares unequal to every value, so a session without a membership counts
    // as not active.
    bool isActive() const { return status == UserStatus::active; }
};

namespace {

// Used both for the band behind the top of the screen and for the gradient's colour at location 1,
// so the two stay equal when it is changed.
constexpr ui::Color topColor = ui::Color::rgb255(75, 89, 177);

// Profile dates are calendar days held as midnight UTC: read in UTC they stay that day
// wherever the device is.
foundation::DateFormatter utcFormatter(const foundation::DateFormatter& localFormatter) {
    // The zone is set on a copy, because the formatter passed in belongs to others who format in
    // their own zone.
    foundation::DateFormatter formatter = localFormatter;
    formatter.setTimeZone(QTimeZone::utc());
    return formatter;
}

// For example, 1 March at midnight UTC is still 19:00 on the last day of February five hours to
// the west; formatting in UTC keeps the month at March. The formatter is built on the first call
// and reused after that.
const foundation::DateFormatter& startDateFormatter() {
    static const foundation::DateFormatter formatter = utcFormatter(DateFormatters::monthYear());
    return formatter;
}

const foundation::DateFormatter& birthdayFormatter() {
    static const foundation::DateFormatter formatter = utcFormatter(DateFormatters::monthDay());
    return formatter;
}

// Both parts must be present: a lone first or last name gives the same result as no name at all.
// The member's own header then falls back to the placeholder, while another member's name line is
// empty.
QString nameText(const std::optional<QString>& firstName, const std::optional<QString>& lastName,
                 bool isPersonal) {
    if (firstName && lastName)
        return *firstName + u' ' + *lastName;
    return isPersonal ? UserInformationViewModel::Constants::fullNamePlaceholder() : QString();
}

ui::AttributedString lockedName(const QString& name) {
    const ui::Image lock = ui::Image::named(u"big_lock"_qs);
    // If tinting yields no image, the untinted lock is used, so the name keeps its lock either
    // way.
    const ui::Image whiteLock = ImageZR::tinted(lock, ui::Color::whiteColor()).value_or(lock);
    const ui::Font font = UserInformationViewModel::Constants::nameFont();
    const double capHeight = font.metrics().capHeight();
    const QSizeF size = whiteLock.size();
    // The lock is scaled to the height of the font's capitals with its proportions kept: a 20 by
    // 24 image at a cap height of 12 becomes 12 * 20 / 24 = 10 wide. An image without height would
    // divide by zero, so it gets width 0.
    const double width = size.height() > 0 ? capHeight * size.width() / size.height() : 0;
    ui::AttributedString text =
        ZRUtilities::attributedStringWithImage(whiteLock, QSizeF(width, capHeight), font, 0);
    text.append(u' ' + name);
    return text;
}

/// Job title and start date, each left out when it is missing. The program's hidden fields hide
/// the whole row, never one half of it.
std::optional<ui::AttributedString> composedPosition(const ProfileModel& profile) {
    ui::AttributedString position;
    const bool showsJobTitle = profile.jobTitle && !profile.jobTitle->isEmpty();
    if (showsJobTitle)
        position.append(*profile.jobTitle);
    // The dot goes in only between two halves: title and date give "title, dot, date", and a date
    // alone starts the line without a dot.
    if (profile.startDate) {
        if (showsJobTitle)
            position.append(ZRUtilities::dotAttributedString(ui::Font::boldSystem(14)));
        position.append(startDateFormatter().string(*profile.startDate));
    }
    // An empty line becomes no value, which is what makes the constructor hide the row.
    if (position.isEmpty())
        return std::nullopt;
    return position;
}

// Trimming serves only the test: a code made of blanks counts as missing, while any other is
// returned as it is stored, surrounding spaces included.
std::optional<QString> postalCodeLocation(const ProfileModel& profile) {
    if (profile.postalCode && !StringZR::trimWhiteSpaceNewline(*profile.postalCode).isEmpty())
        return profile.postalCode;
    return std::nullopt;
}

// Without a birth date there is no text at all, so the row is hidden rather than showing its label
// alone.
std::optional<QString> birthdayText(const ProfileModel& profile) {
    if (!profile.birthDate)
        return std::nullopt;
    return V330::profileEditBirthday() + u' ' + birthdayFormatter().string(*profile.birthDate);
}

// While loading, the placeholder replaces even a value that is already known. The result is then
// never empty, so whether the row is hidden depends on the session's hidden fields alone.
template <class T>
std::optional<T> unlessLoading(bool isLoading, std::optional<T> value, T placeholder) {
    return isLoading ? std::optional<T>(std::move(placeholder)) : std::move(value);
}

} // namespace

// Defines one accessor for each catalog text. The text is looked up on the first call and kept for
// the life of the process, so the returned reference stays valid, and a later change of language
// does not alter it.
#define CATALOG_CONSTANT(name, lookUp)                                                             \
    const QString& UserInformationViewModel::Constants::name() {                                   \
        static const QString text = lookUp();                                                      \
        return text;                                                                               \
    }
CATALOG_CONSTANT(fullNamePlaceholder, V330::profileUserInfoFullNamePlaceholder)
CATALOG_CONSTANT(positionPlaceholder, V330::profileUserInfoPositionPlaceholder)
CATALOG_CONSTANT(locationPlaceholder, V330::profileUserInfoLocationPlaceholder)
CATALOG_CONSTANT(birthdayPlaceholder, V330::profileUserInfoBirthdayPlaceholder)
CATALOG_CONSTANT(editButtonTitle, V330::profileUserInfoEditButtonTitle)
CATALOG_CONSTANT(comingSoon, V330::profileUserInfoConnectPrompt)
CATALOG_CONSTANT(joinNowTitle, V331::joinNowButtonTitle)
CATALOG_CONSTANT(completeRegistrationTitle, V331::completeVerificationButtonTitle)
#undef CATALOG_CONSTANT

UserInformationViewModel::UserInformationViewModel(const std::optional<AvatarModel>& avatar,
                                                   const std::optional<QString>& firstName,
                                                   const std::optional<QString>& lastName,
                                                   std::optional<ui::AttributedString> position,
                                                   std::optional<QString> location,
                                                   std::optional<QString> birthday, bool isPersonal,
                                                   bool canConnect, bool isLoading, bool isPrivate)
    : UserInformationViewModel(avatar, firstName, lastName, std::move(position),
                               std::move(location), std::move(birthday), isPersonal, canConnect,
                               isLoading, isPrivate, SessionFacts::read()) {}

// Members are initialised in the order the class declares them, and two things depend on it:
// `avatarColor` reads `isGuest`, and each row's hidden flag tests its parameter before the next
// member moves it away. On the member's own profile an active status offers the edit button; any
// other status, or none, makes a guest, with the promotion button and the default avatar colour.
// The promotion title invites to join for status `guest` and otherwise, even without a membership,
// to complete the registration. Another member's header offers neither button.
UserInformationViewModel::UserInformationViewModel(
    const std::optional<AvatarModel>& avatar, const std::optional<QString>& firstName,
    const std::optional<QString>& lastName, std::optional<ui::AttributedString> position,
    std::optional<QString> location, std::optional<QString> birthday, bool isPersonal,
    bool canConnect, bool isLoading, bool isPrivate, const SessionFacts& session)
    : isPersonal(isPersonal), isGuest(isPersonal && !session.isActive()),
      topBarOffset(isPersonal ? Constants::topBarOffset : 0),
      topBackgrountColor(topColor), backgroundGradientColors{ui::Color::rgb255(51, 121, 195),
                                                             topColor},
      backgroundGradientLocations{0, 1},
      avatarPlaceholder(ui::Image::named(u"profile-avatar-placeholder"_qs)),
      avatarUrl(avatar ? avatar->url : std::nullopt),
      avatarColor(avatar && !isGuest ? avatar->color : ColorPalette::imageBackgroundBlue),
      fullName(isPersonal && isPrivate
                   ? lockedName(nameText(firstName, lastName, isPersonal))
                   : ui::AttributedString(nameText(firstName, lastName, isPersonal))),
      positionIsHidden(!position || (session.hides(ProfileField::startDate) &&
                                     session.hides(ProfileField::jobTitle))),
      position(std::move(position)),
      // The line shows the postal code, which says where the member lives as much as the city
      // or the state would: hiding any of the three hides it.
      locationIsHidden(!location || session.hides(ProfileField::zip) ||
                       session.hides(ProfileField::city) || session.hides(ProfileField::state)),
      location(std::move(location)),
      birthdayIsHidden(!birthday || session.hides(ProfileField::birthdate)),
      birthday(std::move(birthday)), detailsIsHidden(isLoading),
      editButtonIsHidden(!(isPersonal && session.isActive())),
      editButtonTitle(Constants::editButtonTitle()), connectButtonIsHidden(!canConnect),
      promotionButtonIsHidden(!isGuest),
      promotionButtonTitle(session.status == UserStatus::guest
                               ? Constants::joinNowTitle()
                               : Constants::completeRegistrationTitle()),
      comingSoon(Constants::comingSoon()), loadingViewIsHidden(!isLoading), isPrivate(isPrivate) {}

// The snapshot is a temporary that lives until the delegated constructor has finished, so it can
// be passed down the chain by reference; no member may keep that reference.
UserInformationViewModel::UserInformationViewModel(const ProfileModel* profile, bool isPersonal,
                                                   bool canConnect, bool isLoading)
    : UserInformationViewModel(profile, isPersonal, canConnect, isLoading, SessionFacts::read()) {}

// `profile` may be null, so each use is guarded: avatar, names and rows become empty and the
// private flag false. The name line then still shows the placeholder if `isPersonal` is set, and
// the rows show theirs while loading.
UserInformationViewModel::UserInformationViewModel(const ProfileModel* profile, bool isPersonal,
                                                   bool canConnect, bool isLoading,
                                                   const SessionFacts& session)
    : UserInformationViewModel(
          profile ? std::optional<AvatarModel>(profile->avatar) : std::nullopt,
          profile ? profile->firstName : std::nullopt, profile ? profile->lastName : std::nullopt,
          unlessLoading(isLoading, profile ? composedPosition(*profile) : std::nullopt,
                        ui::AttributedString(Constants::positionPlaceholder())),
          unlessLoading(isLoading, profile ? postalCodeLocation(*profile) : std::nullopt,
                        Constants::locationPlaceholder()),
          unlessLoading(isLoading, profile ? birthdayText(*profile) : std::nullopt,
                        Constants::birthdayPlaceholder()),
          isPersonal, canConnect, isLoading, profile && profile->privateProfile, session) {}

// A reaction brings just the avatar, the name and the private flag, so the rows get placeholders
// and the model is marked as loading. Passing false for `isPersonal` rules out the lock, the edit
// button and the promotion button.
UserInformationViewModel::UserInformationViewModel(const ReactionModel& reaction, bool canConnect)
    : UserInformationViewModel(reaction.avatar, reaction.firstName, reaction.lastName,
                               ui::AttributedString(Constants::positionPlaceholder()),
                               Constants::locationPlaceholder(), Constants::birthdayPlaceholder(),
                               false, canConnect, true, reaction.privateProfile) {}

} // namespace ferrolin
