/*
 * Translates between profile fields and the service's keys by scanning one table in both
 * directions, so the two functions agree with each other.
 */
#include "Models/ProfileField.h"

#include <array>
#include <utility>

namespace ferrolin {

namespace {

// A new field needs a row here and a higher count. RawValues<ProfileField> in the header lists the
// same pairs, so both tables must change together.
constexpr std::array<std::pair<ProfileField, const char16_t*>, 13> profileFieldRawValues = {{
    {ProfileField::firstName, u"first_name"},
    {ProfileField::lastName, u"last_name"},
    {ProfileField::displayName, u"display_name"},
    {ProfileField::avatar, u"avatar"},
    {ProfileField::email, u"email"},
    {ProfileField::city, u"city"},
    {ProfileField::state, u"state"},
    {ProfileField::zip, u"zip"},
    {ProfileField::phoneNumber, u"phone_number"},
    {ProfileField::jobTitle, u"job_title"},
    {ProfileField::birthdate, u"birthdate"},
    {ProfileField::startDate, u"start_date"},
    {ProfileField::isPrivate, u"private_profile"},
}};

} // namespace

QString rawValue(ProfileField field) {
    for (const auto& [candidate, raw] : profileFieldRawValues) {
        if (candidate == field)
            return QString::fromUtf16(raw);
    }
    // Reached only for a value without a row in the table.
    return QString();
}

// The comparison is exact and case-sensitive: "city" gives ProfileField::city, while "City" gives
// nothing.
std::optional<ProfileField> profileFieldFromRawValue(const QString& raw) {
    for (const auto& [field, text] : profileFieldRawValues) {
        if (raw == QString::fromUtf16(text))
            return field;
    }
    return std::nullopt;
}

} // namespace ferrolin
