// Keeps the caching image manager working ahead of a picture grid's scrolling: thumbnails are
// prepared for the assets in a band of twice the visible height around what is shown, and
// dropped for those that left it. The band is only moved once the view has scrolled more than
// a third of its height since the last update.
#pragma once

#include "platform/media/CachingImageManager.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ViewController.h"

#include <QRectF>
#include <QSize>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ferrolin {

class ZRAAPLImagePreheater {
public:
    using Assets = std::vector<media::MediaAsset>;
    using RectHandler = std::function<void(const QRectF& rect)>;

    /// Holds the manager and the assets weakly; the grid owns both.
    ZRAAPLImagePreheater(std::weak_ptr<media::CachingImageManager> manager,
                         std::weak_ptr<const Assets> assets, const QSize& gridSize);

    /// Stops all caching of the manager and forgets the band.
    void resetCachedAssets();
    /// Brings the cached thumbnails in step with the visible part of `collectionView`.
    void updateCachedAssetsInController(ui::ViewController* controller,
                                        ui::CollectionView* collectionView);
    /// The assets at the index paths' items, in their order; past the end is skipped. None
    /// for no index paths.
    std::optional<Assets> assetsAtIndexPaths(const std::vector<ui::IndexPath>& indexPaths) const;
    /// Calls `added` with the parts of `newRect` that `oldRect` does not cover and `removed`
    /// with the parts of `oldRect` that `newRect` does not (as horizontal strips).
    static void computeDifferenceBetweenRect(const QRectF& oldRect, const QRectF& newRect,
                                             const RectHandler& removedHandler,
                                             const RectHandler& addedHandler);

    QRectF previousPreheatRect() const { return previousPreheatRect_; }

private:
    std::weak_ptr<media::CachingImageManager> manager_;
    std::weak_ptr<const Assets> assets_;
    QRectF previousPreheatRect_;
    QSize assetThumbnailSize_;
};

} // namespace ferrolin
