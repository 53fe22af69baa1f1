// The current program's four branding images. A case's raw value is the base name of the
// image's stored file and the name of the image the app ships in its place.
#pragma once

#include "platform/ui/Image.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace ferrolin {

enum class BrandedImage {
    splash,
    splashBlurred,
    icon,
    sideMenuHeader,
};

/// The case's name: "splash", "splashBlurred", "icon" or "sideMenuHeader".
QString rawValue(BrandedImage image);
/// The case whose name is exactly `raw` (letter case counts), or nothing.
std::optional<BrandedImage> brandedImageFromRawValue(const QString& raw);

/// The file URL of the current program's copy of `image`: the branding assets folder, then
/// the raw value with the extension "png", whatever format the bytes are in. Computing it
/// creates nothing and the file need not exist.
QUrl brandedFilePath(BrandedImage image);
/// The program's stored copy of `image` when a file is at its `brandedFilePath` (nothing when
/// that file is not a readable image), else the app's own image of the case's name (nothing
/// when the app has none).
std::optional<ui::Image> loadBrandedImage(BrandedImage image);

} // namespace ferrolin
