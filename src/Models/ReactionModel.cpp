/*
 * Builds a reaction from JSON in two steps: the three required members are read first, each ending
 * the read when unusable, and only then is the object made and the rest filled in.
 */
#include "Models/ReactionModel.h"

#include "Models/JSONMapping.h"

namespace ferrolin {

std::optional<ReactionModel> ReactionModel::fromJSON(const QJsonObject& json) {
    const std::optional<qint64> userId = JSONMapping::integerText(json, u"user_id"_qs);
    if (!userId)
        return std::nullopt;
    const std::optional<qint64> id = JSONMapping::integerText(json, u"id"_qs);
    if (!id)
        return std::nullopt;
    const std::optional<QJsonObject> avatar = JSONMapping::object(json, u"avatar"_qs);
    if (!avatar)
        return std::nullopt;
    // The constructor takes the avatar, so it has to be read before the reaction can exist.
    ReactionModel reaction(AvatarModel::fromJSON(*avatar));
    reaction.id = *id;
    reaction.userId = *userId;
    reaction.firstName = JSONMapping::string(json, u"first_name"_qs).value_or(QString());
    reaction.lastName = JSONMapping::string(json, u"last_name"_qs).value_or(QString());
    reaction.privateProfile = JSONMapping::boolean(json, u"private_profile"_qs);
    reaction.state = JSONMapping::string(json, u"state"_qs).value_or(QString());
    reaction.city = JSONMapping::string(json, u"city"_qs).value_or(QString());
    // Stays optional, unlike the names and places, so absent details differ from empty text.
    reaction.details = JSONMapping::string(json, u"details"_qs);
    return reaction;
}

} // namespace ferrolin
