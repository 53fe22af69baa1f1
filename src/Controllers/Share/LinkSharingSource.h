// The address of a share: the base's address for every target but those that take the image
// instead.
#pragma once

#include "Controllers/Share/SocialSharingSource.h"

#include <QStringList>

namespace ferrolin {

class LinkSharingSource : public SocialSharingSource {
public:
    struct Constants {
        static const QStringList& noLinkActivityTypes();
    };

    using SocialSharingSource::SocialSharingSource;

    /// What the sheet sees before a target is chosen: an address.
    static QUrl placeholderItem() { return QUrl(QStringLiteral("https://example.com")); }
    std::optional<QUrl> itemFor(const std::optional<QString>& activityType) const;
};

} // namespace ferrolin
