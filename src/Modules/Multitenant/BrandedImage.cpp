/*
 * Maps each branding image to a text that serves both as its raw value and as its file name in the
 * manager's assets folder. The path is only computed; whether the file exists is not checked.
 */
#include "Modules/Multitenant/BrandedImage.h"

#include "Models/RawValueTable.h"
#include "Modules/Multitenant/BrandingAssetsManager.h"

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
    // The name replaces whatever follows the last slash of the folder URL, so the folder must end
    // in "/": icon gives "branding-assets/icon.png".
    return folder.resolved(QUrl(rawValue(image) + u".png"_qs));
}

} // namespace ferrolin
