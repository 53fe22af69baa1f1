/*
 * Passes on the address that the base's url() picks, and gives none while no target is chosen or
 * when the target is listed as taking no link.
 */
#include "Controllers/Share/LinkSharingSource.h"

#include "Controllers/Share/ShareActivityType.h"

namespace ferrolin {

const QStringList& LinkSharingSource::Constants::noLinkActivityTypes() {
    static const QStringList types{ShareActivityType::pinterest};
    return types;
}

std::optional<QUrl> LinkSharingSource::itemFor(const std::optional<QString>& activityType) const {
    if (!activityType || Constants::noLinkActivityTypes().contains(*activityType))
        return std::nullopt;
    return url(activityType);
}

} // namespace ferrolin
