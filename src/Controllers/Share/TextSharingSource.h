// The text of a share and the subject of a mail: a composed text with the item's hashtag for
// most targets, a re-post marker for the micro-blog, the title alone or nothing for others.
#pragma once

#include "Controllers/Share/SocialSharingSource.h"

#include <QStringList>

namespace ferrolin {

class TextSharingSource : public SocialSharingSource {
public:
    struct Constants {
        static const QStringList& noTextActivityTypes();
        static const QStringList& linkOnlyActivityTypes();
        static const QStringList& titleOnlyActivityTypes();
    };

    using SocialSharingSource::SocialSharingSource;

    /// What the sheet sees before a target is chosen: a text.
    QString placeholderItem() const { return QString(); }
    /// The text for `activityType`, none to leave the text out.
    std::optional<QString> itemFor(const std::optional<QString>& activityType) const;
    /// The subject for `activityType`: only mail has one.
    QString subjectFor(const std::optional<QString>& activityType) const;
};

} // namespace ferrolin
