// The signed-in member's profile as the service's profile endpoints give it: the user id,
// contact and location fields, job title, start date and birth date, display name, privacy
// flag and avatar.
//
// Built from a whole profile response (the first element of "profiles"); the user id, the
// avatar and the privacy flag are required, everything else falls back to absent. Kept inside
// the session as a keyed archive under the class name "ProfileModel". `toJSON()` gives the
// body of a profile update.
//
// The two dates are calendar days. They arrive as "yyyy-MM-ddT00:00:00Z", are held as the
// midnight in UTC that opens that day, and go back to the service as the seconds since 1970 of
// that same instant. Reading them in UTC whatever the device's time zone means that a round
// trip never moves a date to the day before or after.
#pragma once

#include "Models/AvatarModel.h"
#include "platform/storage/Coding.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <memory>
#include <optional>

namespace storage {
class KeyedUnarchiver;
}

namespace ferrolin {

class ProfileModel : public storage::Coding {
public:
    static constexpr const char* archiveName = "ProfileModel";

    /// The longest text a profile answer's field is read with (in UTF-16 units): far beyond
    /// any real value, and short enough that the screens showing it whole stay quick however
    /// long a text the service sends.
    struct MaximumLength {
        static constexpr qsizetype name = 1000;
        static constexpr qsizetype email = 1000;
        static constexpr qsizetype place = 1000;
        static constexpr qsizetype code = 100;
        static constexpr qsizetype jobTitle = 1000;
    };

    ProfileModel(qint64 userId, std::optional<QString> email, std::optional<QString> firstName,
                 std::optional<QString> lastName, std::optional<QString> city,
                 std::optional<QString> state, std::optional<QString> postalCode,
                 std::optional<QString> phoneNumber, std::optional<QString> jobTitle,
                 std::optional<QDateTime> startDate, std::optional<QDateTime> birthDate,
                 AvatarModel avatar, bool privateProfile, std::optional<QString> displayName);

    /// The profile of a profile response, or nothing when "profiles" is not an array whose
    /// first element is an object, or that object lacks a numeric "user_id", an "avatar" object or
    /// a boolean "private_profile". Texts longer than their `MaximumLength` are cut to it.
    static std::optional<ProfileModel> fromJSON(const QJsonObject& body);
    /// The profile of a keyed archive's values; null without an archived avatar.
    static std::shared_ptr<const ProfileModel> fromArchive(const storage::KeyedUnarchiver& coder);

    /// The calendar day of `text` ("yyyy-MM-ddT00:00:00Z") as midnight UTC; nothing for any
    /// other text.
    static std::optional<QDateTime> dateFromText(const QString& text);

    /// "first last" when both names are present and not empty; nothing otherwise.
    std::optional<QString> fullName() const;
    /// The fields of a profile update: absent texts are left out, absent dates are sent as "".
    QJsonObject toJSON() const;

    QString archiveClassName() const override { return QString::fromLatin1(archiveName); }
    void encode(storage::KeyedArchiver& coder) const override;

    bool operator==(const ProfileModel& other) const;

    qint64 userId = 0;
    std::optional<QString> email;
    AvatarModel avatar;
    bool privateProfile = false;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> postalCode;
    std::optional<QString> phoneNumber;
    std::optional<QString> jobTitle;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> birthDate;
    std::optional<QString> displayName;
};

} // namespace ferrolin
