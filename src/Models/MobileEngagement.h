// An engagement the service recorded when the member shared a content item, with the share
// intents of the same member.
//
// Only "channel" is required; every other member is kept when it is text of the right form and
// left empty otherwise (ids stay text). Share intents are joined by member: every engagement
// of a member gets all of that member's intents, in the answer's order.
#pragma once

#include "Models/ShareIntent.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <optional>
#include <vector>

namespace ferrolin {

class MobileEngagement {
public:
    /// The engagement of `json` without share intents, or nothing without text "channel".
    static std::optional<MobileEngagement> fromJSON(const QJsonObject& json);
    /// The same, with those of `shareIntents` whose member is the engagement's member.
    static std::optional<MobileEngagement>
    fromJSON(const QJsonObject& json, const std::optional<std::vector<ShareIntent>>& shareIntents);
    /// The engagements of an engagements answer, in order, leaving out those that do not build;
    /// nothing when the answer has no "engagements" array.
    static std::optional<std::vector<MobileEngagement>> engagements(const QJsonObject& answer);

    std::optional<QString> identifier;
    std::optional<QString> advocateID;
    std::optional<QString> contentChannelID;
    std::optional<QUrl> url;
    std::optional<QString> type;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::vector<ShareIntent> shareIntents;
    QString channel;

private:
    MobileEngagement() = default;
};

} // namespace ferrolin
