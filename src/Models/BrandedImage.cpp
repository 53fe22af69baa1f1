#include "Models/BrandedImage.h"

#include "Models/BrandingAssetsManager.h"
#include "Models/RawValueTable.h"

#include <QFileInfo>

namespace ferrolin {

namespace {

constexpr RawValueTable<BrandedImage, 4> brandedImageTable = {
    "BrandedImage",
    {{
        {BrandedImage::splash, u"splash"},
        {BrandedImage::splashBlurred, u"splashBlurred"},
        {BrandedImage::icon, u"icon"},
        {BrandedImage::sideMenuHeader, u"sideMenuHeader"},
    }}};

} // namespace

QString rawValue(BrandedImage image) {
    return brandedImageTable.rawValue(image);
}

std::optional<BrandedImage> brandedImageFromRawValue(const QString& raw) {
    return brandedImageTable.fromRawValue(raw);
}

QUrl brandedFilePath(BrandedImage image) {
    const QUrl folder = BrandingAssetsManager::defaultManager().assetsDirectoryPath();
    return folder.resolved(QUrl(rawValue(image) + u".png"_qs));
}

std::optional<ui::Image> loadBrandedImage(BrandedImage image) {
    const QString storedPath = brandedFilePath(image).toLocalFile();
    // The app's own image stands in only when the program has no file stored; a stored file
    // that does not decode gives no image.
    const ui::Image found = QFileInfo::exists(storedPath) ? ui::Image::fromFile(storedPath)
                                                          : ui::Image::named(rawValue(image));
    if (found.isNull())
        return std::nullopt;
    return found;
}

} // namespace ferrolin
