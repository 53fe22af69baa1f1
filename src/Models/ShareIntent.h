// One share of a member through one outside network, as the engagements answer lists it under
// "linked" -> "share_intents". Built only when "advocate_id" and "channel" are text.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <optional>

namespace ferrolin {

class ShareIntent {
public:
    /// The share intent of `json`, or nothing without text "advocate_id" and "channel".
    static std::optional<ShareIntent> fromJSON(const QJsonObject& json);

    QString advocateID;
    QString channel;
    /// "trackable_url" parsed as a URL; nothing when absent, not text or not a URL.
    std::optional<QUrl> trackableURL;

private:
    ShareIntent() = default;
};

} // namespace ferrolin
