// The profile fields that a member can edit and that a program can hide, by the service's key.
#pragma once

#include "Models/RawValueTable.h"

#include <QString>

#include <optional>

namespace ferrolin {

// Each enumerator has one row in the table below and one in ProfileField.cpp, so adding or
// removing one means changing both tables and their counts of 13. Keys cannot be derived from the
// names: isPrivate goes with "private_profile".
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

// Specialises RawValues so that code written against RawValues<T>::table finds this enum's keys by
// its type. A static constexpr data member is implicitly inline, so the header can be included in
// many sources without duplicate definitions.
template <> struct RawValues<ProfileField> {
    static constexpr RawValueTable<ProfileField, 13> table = {
        "ProfileField",
        {{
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
        }}};
};

} // namespace ferrolin
