/*
 * Caps the memory cost of the given manager's image cache.
 */
#include "Lib/ImageCacheSettings.h"

namespace ferrolin {

void ImageCacheSettings::apply(webimage::ImageManager& manager) {
    manager.imageCache()->setMaxMemoryCost(maxMemoryCost);
}

} // namespace ferrolin
