/*
 * Picks the link and the title out of a push payload, testing each stored type first because
 * QVariant would otherwise convert, turning a number into text.
 */
#include "Application/RemoteNotificationPayload.h"

namespace ferrolin {

std::optional<QUrl> RemoteNotificationPayload::link(const QVariantMap& payload) {
    const QVariant link = payload.value(u"zr_url"_qs);
    if (link.typeId() != QMetaType::QString)
        return std::nullopt;
    const QUrl url(link.toString(), QUrl::StrictMode);
    if (!url.isValid() || url.isEmpty())
        return std::nullopt;
    return url;
}

std::optional<QString> RemoteNotificationPayload::title(const QVariantMap& payload) {
    const QVariant aps = payload.value(u"aps"_qs);
    // A missing key yields an invalid QVariant, which fails this test just as a wrong type does.
    if (aps.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariant alert = aps.toMap().value(u"alert"_qs);
    if (alert.typeId() != QMetaType::QString)
        return std::nullopt;
    return alert.toString();
}

} // namespace ferrolin
