/*
 * Turns the test service's seeded data into the models, images and cache entries that pages are
 * built from. JSON and the link-preview answer go through one service instance that starts on
 * first use, while pictures are read straight from the data folders on disk. Programs and filters
 * are parsed afresh on each call, so nothing decoded is shared between callers. Missing JSON or an
 * unknown program ends the process, whereas a missing picture becomes a null image that the
 * caching and branding steps skip.
 */
#include "SeededOrganisation.h"

#include "BuildPaths.h"
#include "Models/BrandingAssetsManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/webimage/ImageManager.h"
#include "tools/test-service/ServiceUrl.h"
#include "tools/test-service/TestService.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace screens {
namespace {

// The function-local static gives one instance for the process. A negative port means it is not
// running yet, so the first caller starts it and later callers skip the start.
testservice::TestService& service() {
    static testservice::TestService running;
    if (running.port() < 0 && running.start() < 0)
        qFatal("the test service did not start");
    return running;
}

} // namespace

QString SeededOrganisation::baseUrl() {
    return QString::fromStdString(service().baseUrl());
}

// Empty text counts as a missing file and is fatal. Text that is not a JSON object passes this
// check and comes back as an empty object.
QJsonObject SeededOrganisation::json(const QString& relativePath) {
    const std::string text =
        testservice::ServiceUrl::seededFile(relativePath.toStdString(), service().baseUrl());
    if (text.empty())
        qFatal("missing seeded data %s", qPrintable(relativePath));
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

QList<ferrolin::Program> SeededOrganisation::programs() {
    const std::vector<ferrolin::Program> seeded =
        ferrolin::Program::programs(json(u"api/v2/programs.json"_qs))
            .value_or(std::vector<ferrolin::Program>());
    return QList<ferrolin::Program>(seeded.begin(), seeded.end());
}

// Searches a freshly parsed list; an id that is not in it ends the process, so callers never have
// to handle a missing program.
ferrolin::Program SeededOrganisation::program(qint64 id) {
    for (const ferrolin::Program& program : programs())
        if (program.programId == id)
            return program;
    qFatal("no seeded program %lld", id);
}

// Reads the first membership only. Qt's JSON accessors return empty values for absent keys or
// indexes, so a missing level gives an empty list, and a filter that does not decode is left out.
std::vector<ferrolin::FeedFilter> SeededOrganisation::feedFilters() {
    std::vector<ferrolin::FeedFilter> filters;
    const QJsonArray seeded = json(u"api/v2/program_memberships/program-101.json"_qs)
                                  .value(u"program_memberships"_qs)
                                  .toArray()
                                  .at(0)
                                  .toObject()
                                  .value(u"feed_filters"_qs)
                                  .toArray();
    for (const QJsonValue& filter : seeded)
        if (auto decoded = ferrolin::FeedFilter::fromJSON(filter.toObject()))
            filters.push_back(*decoded);
    return filters;
}

ui::Image SeededOrganisation::picture(const QString& url) {
    const QString path = QUrl(url).path();
    for (const QString& folder : {QString::fromUtf8(buildpaths::testServiceDataDir) + u"/site"_qs,
                                  QString::fromUtf8(buildpaths::testServicePicturesDir)}) {
        QFile file(folder + path);
        if (file.open(QIODevice::ReadOnly))
            return ui::Image::fromData(file.readAll());
    }
    return ui::Image();
}

// Walks arrays and objects recursively down to their strings; numbers, booleans and nulls fall
// through.
void SeededOrganisation::cachePictures(const QJsonValue& json) {
    if (json.isArray()) {
        for (const QJsonValue& value : json.toArray())
            cachePictures(value);
    } else if (json.isObject()) {
        const QJsonObject object = json.toObject();
        for (auto member = object.begin(); member != object.end(); ++member)
            cachePictures(member.value());
    } else if (json.isString()) {
        const QString url = json.toString();
        // The slash after the base URL keeps port 80 from matching port 8080. The suffix test is
        // case-sensitive and sees the whole string, so a URL with a query after .jpg is skipped.
        if (!url.startsWith(baseUrl() + u'/') ||
            !(url.endsWith(u".jpg"_qs) || url.endsWith(u".png"_qs)))
            return;
        const ui::Image image = picture(url);
        if (image.isNull())
            return;
        auto manager = webimage::ImageManager::shared();
        manager->imageCache()->store(webimage::ImageManager::cacheKey(QUrl(url)), image, {});
    }
}

QJsonObject SeededOrganisation::linkPreview() {
    QJsonObject preview = json(u"api/v2/submissions/link-preview.json"_qs);
    cachePictures(preview);
    preview.insert(u"url"_qs, u"https://northwind.example/news/lisbon-harbour-depot-opens"_qs);
    // A static initialiser runs once, so repeated calls add the route a single time. The handler
    // holds its own copy of the answer, because the local preview is gone when a request arrives.
    static const bool answered = [&preview] {
        testservice::Response answer;
        answer.body = QJsonDocument(preview).toJson(QJsonDocument::Compact).toStdString();
        service().route("POST", "/api/v2/link_previews",
                        [answer](const testservice::RecordedRequest&) { return answer; });
        return true;
    }();
    (void)answered;
    return preview;
}

void SeededOrganisation::storeBrandingImages(const ferrolin::Program& program) {
    using ferrolin::BrandedImage;
    QList<std::pair<BrandedImage, QImage>> images;
    for (const auto& [image, url] :
         {std::pair{BrandedImage::splash, program.wallpaperImageUrl},
          {BrandedImage::splashBlurred, program.blurredWallpaperImageUrl},
          {BrandedImage::icon, program.iconImageUrl},
          {BrandedImage::sideMenuHeader, program.sideMenuHeaderImageUrl}}) {
        // A program without this URL, or a URL with no picture on disk, adds no entry.
        const ui::Image seeded = url ? picture(url->toString()) : ui::Image();
        if (!seeded.isNull())
            images.append({image, seeded.toQImage()});
    }
    bool written = false;
    ferrolin::BrandingAssetsManager::defaultManager().storeImages(
        images, [&written](std::exception_ptr) { written = true; });
    // The callback writes to a local variable by reference, so this function must not return
    // before it has run; after 10 seconds without it the process ends.
    if (!foundation::RunLoop::runUntil([&written] { return written; }, 10000))
        qFatal("the branding pictures of program %lld were not written", program.programId);
}

} // namespace screens
