// What the app reads of a push payload: the deep link under "zr_url" and the title at "aps",
// then "alert". Anything else in the payload is ignored; values of another type count as absent.
#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <optional>

namespace ferrolin {

class RemoteNotificationPayload {
public:
    /// "zr_url" when it is a text holding a strictly valid, non-empty URL.
    static std::optional<QUrl> link(const QVariantMap& payload);
    /// The text at "aps", then "alert".
    static std::optional<QString> title(const QVariantMap& payload);
};

} // namespace ferrolin
