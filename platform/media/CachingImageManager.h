// Serves the pictures of media assets at a requested size: a picture file decoded the right
// way up, a video's first frame. Decoding runs on the global queue and results come on the
// main thread. Small pictures (grid thumbnails) are kept: in memory while someone has asked
// the manager to cache them (the grid's preheating), and on disk under the caches folder by
// file version and size, so a grid shown again decodes nothing.
#pragma once

#include "platform/media/MediaAsset.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSize>

#include <functional>
#include <vector>

namespace media {

enum class ImageContentMode { aspectFit = 0, aspectFill = 1 };

class CachingImageManager : public QObject {
    Q_OBJECT
public:
    /// A null image means the asset gave none.
    using ResultHandler = std::function<void(const QImage& image)>;

    /// The size a picture of `source` pixels is given for `target`: fitted inside it, or
    /// filling it (the smaller scale that covers it), keeping its shape, never enlarged.
    static QSize fittedSize(const QSize& source, const QSize& target, ImageContentMode mode);
    /// Decodes the asset's picture at `target` on the calling thread.
    static QImage loadImage(const MediaAsset& asset, const QSize& target, ImageContentMode mode);

    /// Sends the asset's picture at `target` to `handler` on the main thread, once, unless
    /// `context` is gone by then.
    void requestImage(const MediaAsset& asset, const QSize& target, ImageContentMode mode,
                      QObject* context, ResultHandler handler);
    /// Prepares and keeps the assets' pictures at `target`, until told to stop.
    void startCachingImages(const std::vector<MediaAsset>& assets, const QSize& target,
                            ImageContentMode mode);
    void stopCachingImages(const std::vector<MediaAsset>& assets, const QSize& target,
                           ImageContentMode mode);
    void stopCachingImagesForAllAssets();
    /// Whether the asset's picture at `target` is being kept (or prepared to be).
    bool isCaching(const MediaAsset& asset, const QSize& target, ImageContentMode mode) const;
    int cachingCount() const { return int(kept_.size()); }

private:
    struct Waiter {
        QPointer<QObject> context;
        ResultHandler handler;
    };
    static QString keyOf(const MediaAsset& asset, const QSize& target, ImageContentMode mode);
    void produce(const QString& key, const MediaAsset& asset, const QSize& target,
                 ImageContentMode mode);
    void produced(const QString& key, const QImage& image);

    /// Cached pictures by key; a null image is one still being prepared.
    QHash<QString, QImage> kept_;
    QHash<QString, std::vector<Waiter>> waiting_;
};

} // namespace media
