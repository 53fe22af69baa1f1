/*
 * Works out which thumbnails a scrolling grid will soon need and tells the caching manager which
 * to start and stop preparing. An update builds a band around the visible bounds, compares it with
 * the band stored by the last update, and turns the strips gained and lost into index paths and
 * then assets. Paths that left the band are looked up in the present asset list, so indexes must
 * keep their meaning between updates unless the band is reset.
 */
#include "Views/ZRAAPLImagePreheater.h"

#include "Extensions/CollectionViewConvenience.h"

#include <cmath>

namespace ferrolin {

ZRAAPLImagePreheater::ZRAAPLImagePreheater(std::weak_ptr<media::CachingImageManager> manager,
                                           std::weak_ptr<const Assets> assets,
                                           const QSize& gridSize)
    : manager_(std::move(manager)), assets_(std::move(assets)), assetThumbnailSize_(gridSize) {}

void ZRAAPLImagePreheater::resetCachedAssets() {
    if (const auto manager = manager_.lock())
        manager->stopCachingImagesForAllAssets();
    // An empty rect makes the next update treat its whole band as added.
    previousPreheatRect_ = QRectF();
}

void ZRAAPLImagePreheater::updateCachedAssetsInController(ui::ViewController* controller,
                                                          ui::CollectionView* collectionView) {
    const auto assets = assets_.lock();
    // Leaving here keeps the stored band, so the next update that gets through still compares with
    // the last one applied.
    if (!controller || !collectionView || !controller->isViewLoaded() ||
        !controller->view()->containingWindow() || !assets || assets->empty())
        return;
    const QRectF bounds = collectionView->bounds();
    // Half a height is added above and below: bounds from 1000 to 1600 give a band from 700 to
    // 1900. Its centre, 1300, must lie more than 200 from the old centre for the update to go on.
    const QRectF preheatRect = bounds.adjusted(0, -bounds.height() / 2, 0, bounds.height() / 2);
    const double delta = std::abs(preheatRect.center().y() - previousPreheatRect_.center().y());
    if (!(delta > bounds.height() / 3))
        return;
    std::vector<ui::IndexPath> added;
    std::vector<ui::IndexPath> removed;
    // The handlers append to the vectors by reference, which holds because they run before
    // computeDifferenceBetweenRect returns.
    const auto collect = [collectionView](std::vector<ui::IndexPath>& into) {
        return [collectionView, &into](const QRectF& rect) {
            if (const auto paths = aapl_indexPathsForElementsInRect(*collectionView, rect))
                into.insert(into.end(), paths->begin(), paths->end());
        };
    };
    computeDifferenceBetweenRect(previousPreheatRect_, preheatRect, collect(removed),
                                 collect(added));
    if (const auto manager = manager_.lock()) {
        // Start and stop pass the same size and content mode, so both calls describe the same
        // thumbnails.
        if (const auto start = assetsAtIndexPaths(added))
            manager->startCachingImages(*start, assetThumbnailSize_,
                                        media::ImageContentMode::aspectFill);
        if (const auto stop = assetsAtIndexPaths(removed))
            manager->stopCachingImages(*stop, assetThumbnailSize_,
                                       media::ImageContentMode::aspectFill);
    }
    previousPreheatRect_ = preheatRect;
}

std::optional<ZRAAPLImagePreheater::Assets>
ZRAAPLImagePreheater::assetsAtIndexPaths(const std::vector<ui::IndexPath>& indexPaths) const {
    if (indexPaths.empty())
        return std::nullopt;
    Assets found;
    const auto assets = assets_.lock();
    for (const ui::IndexPath& indexPath : indexPaths)
        if (assets && indexPath.item >= 0 && size_t(indexPath.item) < assets->size())
            found.push_back((*assets)[size_t(indexPath.item)]);
    return found;
}

void ZRAAPLImagePreheater::computeDifferenceBetweenRect(const QRectF& oldRect,
                                                        const QRectF& newRect,
                                                        const RectHandler& removedHandler,
                                                        const RectHandler& addedHandler) {
    // An empty rect intersects nothing, so the first update lands here, as does a jump past the
    // old band.
    if (!oldRect.intersects(newRect)) {
        addedHandler(newRect);
        removedHandler(oldRect);
        return;
    }
    const double oldMaxY = oldRect.bottom();
    const double oldMinY = oldRect.top();
    const double newMaxY = newRect.bottom();
    const double newMinY = newRect.top();
    const auto strip = [&newRect](double top, double bottom) {
        return QRectF(newRect.x(), top, newRect.width(), bottom - top);
    };
    // Going from 0..1200 to 300..1500 adds the strip 1200..1500 and removes 0..300.
    if (newMaxY > oldMaxY)
        addedHandler(strip(oldMaxY, newMaxY));
    if (oldMinY > newMinY)
        addedHandler(strip(newMinY, oldMinY));
    if (newMaxY < oldMaxY)
        removedHandler(strip(newMaxY, oldMaxY));
    if (oldMinY < newMinY)
        removedHandler(strip(oldMinY, newMinY));
}

} // namespace ferrolin
