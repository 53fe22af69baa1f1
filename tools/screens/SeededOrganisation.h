// The test service's seeded organisation, as the contact sheet shows it: the same programs,
// membership filters, feed pages and pictures that the demo gets from the service. The service
// runs in this process for the whole sheet; pictures go into the image cache before a page
// is built, so that a page shows them at once instead of when a download would end.
#pragma once

#include "Models/FeedFilter.h"
#include "Models/Program.h"
#include "platform/ui/Image.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <vector>

namespace screens {

class SeededOrganisation {
public:
    /// The running service's base URL ("http://127.0.0.1:<port>").
    static QString baseUrl();
    /// The seeded file `relativePath` ("api/v2/programs.json") as the service sends it.
    static QJsonObject json(const QString& relativePath);
    /// The programs the service lists, and one of them.
    static QList<ferrolin::Program> programs();
    static ferrolin::Program program(qint64 id);
    /// The feed filters of the demo member's membership.
    static std::vector<ferrolin::FeedFilter> feedFilters();
    /// The picture behind `url`, one of the service's: what it would answer.
    static ui::Image picture(const QString& url);
    /// Puts every picture that `json` names on the service into the image cache.
    static void cachePictures(const QJsonValue& json);
    /// The seeded preview of the shared link, its pictures in the image cache. The address it
    /// shows is a fixed one on the organisation's site, not the service's, whose port changes
    /// from run to run; the service answers a request for a preview with it too.
    static QJsonObject linkPreview();
    /// Writes the program's branding pictures where a multi-tenant app keeps the ones it
    /// downloaded while the member chose the program, and returns once they are written.
    static void storeBrandingImages(const ferrolin::Program& program);
};

} // namespace screens
