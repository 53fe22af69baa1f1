/*
 * Gives each outcome of a privacy change its tracking name and builds the properties sent with it
 * from the profile id and, for failures, the stored error.
 */
#include "Controllers/ProfileEdit/ProfileEditAnalyticsEvent.h"

namespace ferrolin {

QString ProfileEditAnalyticsEvent::name() const {
    switch (kind_) {
    case Kind::privacyOptInSuccess:
        return u"Profile:Edit:PrivacyOptIn:success"_qs;
    case Kind::privacyOptOutSuccess:
        return u"Profile:Edit:PrivacyOptOut:success"_qs;
    case Kind::privacyOptInError:
        return u"Profile:Settings:PrivacyOptIn:error"_qs;
    case Kind::privacyOptOutError:
        return u"Profile:Settings:PrivacyOptOut:error"_qs;
    }
    // Reached only by a value outside the enum, as each enumerator returns above.
    return QString();
}

QJsonObject ProfileEditAnalyticsEvent::properties(qint64 profileId) const {
    QJsonObject properties{{u"profile_id"_qs, profileId}, {u"location"_qs, u"personal_profile"_qs}};
    // An error given to a success kind is left out of the properties.
    const bool errorCase = kind_ == Kind::privacyOptInError || kind_ == Kind::privacyOptOutError;
    if (errorCase && error_) {
        properties.insert(u"status_code"_qs, error_->code());
        properties.insert(u"error_type"_qs, error_->title());
    }
    return properties;
}

} // namespace ferrolin
