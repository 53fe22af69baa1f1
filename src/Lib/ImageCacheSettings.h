// How the app sets up its image cache when it starts.
#pragma once

#include "platform/webimage/ImageManager.h"

namespace ferrolin {

class ImageCacheSettings {
public:
    /// The memory cache's cost limit: 10 MB of decoded pixels.
    static constexpr qint64 maxMemoryCost = 10485760;

    /// Applies the settings to `manager` (the app's shared manager at start).
    static void apply(webimage::ImageManager& manager);
};

} // namespace ferrolin
