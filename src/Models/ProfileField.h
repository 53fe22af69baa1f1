// The profile fields that a member can edit and that a program can hide, by the service's key.
#pragma once

#include <QString>

#include <optional>

namespace ferrolin {

enum class ProfileField {
    firstName,
    lastName,
    displayName,
    avatar,
    email,
    city,
    state,
    zip,
    phoneNumber,
    jobTitle,
    birthdate,
    startDate,
    isPrivate,
};

/// The service's key of `field`, e.g. "first_name".
QString rawValue(ProfileField field);
/// The field whose key is `raw`, or nothing.
std::optional<ProfileField> profileFieldFromRawValue(const QString& raw);

} // namespace ferrolin
