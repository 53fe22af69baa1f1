/*
 * Turns the member's profile between three forms: the service's JSON response, the in-memory model
 * and a keyed archive. A response enters through `fromJSON`, which refuses the whole profile when
 * a required part is missing and lets optional parts become absent, and date texts pass through
 * one shared UTC formatter. `encode` and `fromArchive` are a pair that must agree on key names and
 * on how an absent value is stored. `toJSON` is not the reverse of `fromJSON`: it writes a flat
 * update body with fewer fields, and its dates are numbers instead of text.
 */
#include "Models/ProfileModel.h"

#include "Models/ArchiveReads.h"
#include "Models/JSONMapping.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/storage/KeyedArchiver.h"
#include "platform/storage/KeyedUnarchiver.h"

#include <QJsonArray>

namespace ferrolin {

using storage::ArchiveValue;

namespace {

// Calendar days of the profile, read in UTC: the device's zone must not shift them.
const foundation::DateFormatter& calendarDayFormatter() {
    // Built once, on the first call, and shared by later calls; C++ makes the initialisation of a
    // local static thread-safe.
    static const foundation::DateFormatter formatter = [] {
        foundation::DateFormatter result;
        // The quoted part is literal text, not a time pattern: only year, month and day are read
        // from the input. The "Z" therefore sets no zone, and the time zone set below is what
        // makes the result midnight UTC.
        result.setDateFormat(u"yyyy-MM-dd'T00:00:00Z'"_qs);
        // The fixed POSIX locale keeps the user's regional settings from changing how the digits
        // and the calendar are read.
        result.setLocaleIdentifier(u"en_US_POSIX"_qs);
        result.setTimeZone(QTimeZone::utc());
        return result;
    }();
    return formatter;
}

// The return type is a JSON value because the two cases differ in kind: a number for a date, a
// string for an absent one.
QJsonValue epochSeconds(const std::optional<QDateTime>& date) {
    if (!date)
        return QString();
    // Dividing by 1000.0 and not by 1000 keeps the milliseconds as a fraction. Midnight UTC on 2
    // January 1970 is 86400000 ms and gives 86400.
    return static_cast<double>(date->toMSecsSinceEpoch()) / 1000.0;
}

// Maps an invalid `QDateTime` to an absent date, so the model never receives an optional that
// holds an invalid date from an archive.
std::optional<QDateTime> archivedDate(const storage::KeyedUnarchiver& coder, const QString& key) {
    const QDateTime date = coder.decodeDate(key);
    return date.isValid() ? std::optional<QDateTime>(date) : std::nullopt;
}

} // namespace

// Eight optional strings stand side by side here, followed by two optional dates, so swapped
// arguments still compile; both builders below must keep this exact order. The initialisers follow
// the order in which the members are declared, which differs from the parameter order.
ProfileModel::ProfileModel(qint64 userId, std::optional<QString> email,
                           std::optional<QString> firstName, std::optional<QString> lastName,
                           std::optional<QString> city, std::optional<QString> state,
                           std::optional<QString> postalCode, std::optional<QString> phoneNumber,
                           std::optional<QString> jobTitle, std::optional<QDateTime> startDate,
                           std::optional<QDateTime> birthDate, AvatarModel avatar,
                           bool privateProfile, std::optional<QString> displayName)
    : userId(userId), email(std::move(email)), avatar(std::move(avatar)),
      privateProfile(privateProfile), firstName(std::move(firstName)),
      lastName(std::move(lastName)), city(std::move(city)), state(std::move(state)),
      postalCode(std::move(postalCode)), phoneNumber(std::move(phoneNumber)),
      jobTitle(std::move(jobTitle)), startDate(std::move(startDate)),
      birthDate(std::move(birthDate)), displayName(std::move(displayName)) {}

std::optional<QDateTime> ProfileModel::dateFromText(const QString& text) {
    return calendarDayFormatter().date(text);
}

std::optional<ProfileModel> ProfileModel::fromJSON(const QJsonObject& body) {
    // A missing key gives an undefined value, which fails the `isArray` test below just as a value
    // of the wrong type does.
    const QJsonValue profiles = body.value(u"profiles"_qs);
    // Only the first element is the member's profile; the others are never looked at.
    if (!profiles.isArray() || profiles.toArray().isEmpty() ||
        !profiles.toArray().first().isObject())
        return std::nullopt;
    const QJsonObject json = profiles.toArray().first().toObject();
    const std::optional<qint64> userId = JSONMapping::integer(json, u"user_id"_qs);
    if (!userId)
        return std::nullopt;
    const std::optional<QJsonObject> avatar = JSONMapping::object(json, u"avatar"_qs);
    if (!avatar)
        return std::nullopt;
    // Tested by type because `toBool()` gives false for anything that is not a boolean. Without
    // the test, a missing flag or the text "true" would turn a private profile into a public one.
    const QJsonValue privateProfile = json.value(u"private_profile"_qs);
    if (!privateProfile.isBool())
        return std::nullopt;
    // A missing date key takes the same path as malformed text: both end as an absent date and
    // neither fails the profile.
    const auto date = [&json](const QString& key) {
        return dateFromText(JSONMapping::string(json, key).value_or(QString()));
    };
    const auto text = [&json](const QString& key, qsizetype maximumLength) {
        return JSONMapping::boundedString(json, key, maximumLength);
    };
    // The two dereferences rely on the early returns above. The email, the names and the other
    // texts may each be absent without stopping the build.
    return ProfileModel(
        *userId, text(u"email"_qs, MaximumLength::email),
        text(u"first_name"_qs, MaximumLength::name), text(u"last_name"_qs, MaximumLength::name),
        text(u"city"_qs, MaximumLength::place), text(u"state"_qs, MaximumLength::place),
        text(u"postal_code"_qs, MaximumLength::code), text(u"phone_number"_qs, MaximumLength::code),
        text(u"job_title"_qs, MaximumLength::jobTitle), date(u"start_date"_qs),
        date(u"birthdate"_qs), AvatarModel::fromJSON(*avatar), privateProfile.toBool(),
        text(u"display_name"_qs, MaximumLength::name));
}

std::shared_ptr<const ProfileModel>
ProfileModel::fromArchive(const storage::KeyedUnarchiver& coder) {
    // The avatar is the only value whose absence fails the read. The user id and the privacy flag,
    // which `fromJSON` insists on, are taken here as the decoder gives them, and no
    // `MaximumLength` is passed for the texts.
    const std::shared_ptr<const AvatarModel> avatar = coder.decodeObject<AvatarModel>(u"avatar"_qs);
    if (!avatar)
        return nullptr;
    return std::make_shared<ProfileModel>(
        coder.decodeInteger(u"userId"_qs), ArchiveReads::text(coder, u"email"_qs),
        ArchiveReads::text(coder, u"firstName"_qs), ArchiveReads::text(coder, u"lastName"_qs),
        ArchiveReads::text(coder, u"city"_qs), ArchiveReads::text(coder, u"state"_qs),
        ArchiveReads::text(coder, u"postalCode"_qs), ArchiveReads::text(coder, u"phoneNumber"_qs),
        ArchiveReads::text(coder, u"jobTitle"_qs), archivedDate(coder, u"startDate"_qs),
        archivedDate(coder, u"birthDate"_qs), *avatar, coder.decodeBool(u"privateProfile"_qs),
        ArchiveReads::text(coder, u"displayName"_qs));
}

// One missing or empty name makes the result absent, so a caller never gets a lone name with a
// stray space. `displayName` is not consulted.
std::optional<QString> ProfileModel::fullName() const {
    if (!firstName || !lastName || firstName->isEmpty() || lastName->isEmpty())
        return std::nullopt;
    return *firstName + u' ' + *lastName;
}

QJsonObject ProfileModel::toJSON() const {
    // The user id, email, city, state and avatar are left out of the body, so a change to one of
    // them in the model is not sent by this update.
    QJsonObject json{{u"private_profile"_qs, privateProfile}};
    // Tests presence, not content: a text that is present but empty is still sent, while an absent
    // one leaves its key out of the body.
    const auto insertText = [&json](const QString& key, const std::optional<QString>& text) {
        if (text)
            json.insert(key, *text);
    };
    insertText(u"first_name"_qs, firstName);
    insertText(u"last_name"_qs, lastName);
    insertText(u"phone_number"_qs, phoneNumber);
    insertText(u"job_title"_qs, jobTitle);
    insertText(u"postal_code"_qs, postalCode);
    // Unlike the texts, both date keys are written whether or not the date is present.
    json.insert(u"start_date"_qs, epochSeconds(startDate));
    json.insert(u"birthdate"_qs, epochSeconds(birthDate));
    insertText(u"display_name"_qs, displayName);
    return json;
}

// The keys must match those in `fromArchive` letter for letter. They follow the member names, not
// the service's names: "birthDate" here, "birthdate" in JSON.
void ProfileModel::encode(storage::KeyedArchiver& coder) const {
    coder.encode(u"userId"_qs, userId);
    ArchiveReads::encode(coder, u"email"_qs, email);
    ArchiveReads::encode(coder, u"firstName"_qs, firstName);
    ArchiveReads::encode(coder, u"lastName"_qs, lastName);
    ArchiveReads::encode(coder, u"city"_qs, city);
    ArchiveReads::encode(coder, u"state"_qs, state);
    ArchiveReads::encode(coder, u"postalCode"_qs, postalCode);
    ArchiveReads::encode(coder, u"phoneNumber"_qs, phoneNumber);
    ArchiveReads::encode(coder, u"jobTitle"_qs, jobTitle);
    // Both branches are spelled as `ArchiveValue` so that the conditional has one type. An absent
    // date still writes its key, with an empty value.
    coder.encode(u"startDate"_qs, startDate ? ArchiveValue(*startDate) : ArchiveValue());
    coder.encode(u"birthDate"_qs, birthDate ? ArchiveValue(*birthDate) : ArchiveValue());
    coder.encode(u"privateProfile"_qs, privateProfile);
    // The archiver is handed a shared object, so the avatar member is copied into a new one.
    // `fromArchive` returns null without this key.
    coder.encode(u"avatar"_qs, std::make_shared<AvatarModel>(avatar));
    ArchiveReads::encode(coder, u"displayName"_qs, displayName);
}

bool ProfileModel::operator==(const ProfileModel& other) const {
    // Covers all the data members, so a new one must be added here too. An absent text differs
    // from a present but empty one, and dates are compared as instants.
    return userId == other.userId && email == other.email && avatar == other.avatar &&
           privateProfile == other.privateProfile && firstName == other.firstName &&
           lastName == other.lastName && city == other.city && state == other.state &&
           postalCode == other.postalCode && phoneNumber == other.phoneNumber &&
           jobTitle == other.jobTitle && startDate == other.startDate &&
           birthDate == other.birthDate && displayName == other.displayName;
}

} // namespace ferrolin
