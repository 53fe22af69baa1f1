// One person who reacted to a content item, as the reactions endpoint lists them: the
// reaction's id, the person's user id, names, city and state, an optional details text, the
// privacy flag and the avatar. Never archived.
//
// The user id and the reaction id arrive as text holding a decimal integer (a JSON number is
// refused) and the avatar object is required; the other members fall back to empty text or
// false. Two reactions are the same when their ids and privacy flags are.
#pragma once

#include "Models/AvatarModel.h"

#include <QJsonObject>
#include <QString>

#include <optional>

namespace ferrolin {

class ReactionModel {
public:
    /// The reaction of one JSON reaction object, or nothing without a usable "user_id", "id"
    /// or "avatar".
    static std::optional<ReactionModel> fromJSON(const QJsonObject& json);

    bool operator==(const ReactionModel& other) const {
        return id == other.id && privateProfile == other.privateProfile;
    }

    qint64 id = 0;
    QString firstName;
    QString lastName;
    bool privateProfile = false;
    qint64 userId = 0;
    QString city;
    QString state;
    AvatarModel avatar;
    std::optional<QString> details;

private:
    explicit ReactionModel(AvatarModel avatar) : avatar(std::move(avatar)) {}
};

} // namespace ferrolin
