/*
 * Answers image requests in two hops: produce() loads a picture on the global queue, from the disk
 * cache or by decoding, and produced() hands it to the waiting handlers on the main queue. The
 * maps kept_ and waiting_ have no lock, so the methods that use them belong on the main thread,
 * and the worker lambda works on copies. An entry in waiting_ means that work on a key is under
 * way, and later requests for that key join it.
 */
#include "platform/media/CachingImageManager.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileLocations.h"
#include "platform/media/VideoStills.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImageReader>
#include <QSaveFile>

#include <cmath>

namespace media {

namespace {

/// Pictures up to this side are thumbnails and kept on disk; larger ones are asked for once.
constexpr int largestDiskCachedSide = 512;

QString diskCachePath(const QString& key) {
    const QByteArray digest =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
    return foundation::FileLocations::caches() + QStringLiteral("/thumbnails/") +
           QString::fromLatin1(digest) + QStringLiteral(".png");
}

bool diskCached(const QSize& target) {
    return std::max(target.width(), target.height()) <= largestDiskCachedSide;
}

QImage scaled(const QImage& image, const QSize& target, ImageContentMode mode) {
    if (image.isNull())
        return image;
    const QSize size = CachingImageManager::fittedSize(image.size(), target, mode);
    return size == image.size()
               ? image
               : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QSize CachingImageManager::fittedSize(const QSize& source, const QSize& target,
                                      ImageContentMode mode) {
    if (source.isEmpty() || target.isEmpty())
        return source;
    const double across = double(target.width()) / source.width();
    const double down = double(target.height()) / source.height();
    // For a source of 4000 x 3000 and a target of 200 x 200 the ratios are 0.05 and 0.067:
    // aspectFit takes the smaller and gives 200 x 150, aspectFill takes the larger and gives 267 x
    // 200. The cap of 1.0 leaves small pictures at their own size.
    const double scale = std::min(
        1.0, mode == ImageContentMode::aspectFit ? std::min(across, down) : std::max(across, down));
    // A very thin picture could round to nothing: 10000 x 10 fitted into 100 x 100 gives a height
    // of 0.1, which is raised to 1.
    return QSize(std::max(1, int(std::lround(source.width() * scale))),
                 std::max(1, int(std::lround(source.height() * scale))));
}

QImage CachingImageManager::loadImage(const MediaAsset& asset, const QSize& target,
                                      ImageContentMode mode) {
    if (asset.mediaType == MediaType::video) {
        const int side = std::max(target.width(), target.height());
        return scaled(VideoStills::read(asset.localIdentifier, side * 2).frame, target, mode);
    }
    QImageReader reader(asset.localIdentifier);
    reader.setAutoTransform(true);
    // Decode only as many pixels as the target needs (a JPEG decodes scaled down cheaply).
    QSize stored = reader.size();
    // The reader reports the size before rotation and also scales before it rotates, so the size
    // is turned for the fit and the result turned back. A file stored as 4000 x 3000 and shown as
    // 3000 x 4000 fits 300 x 300 as 225 x 300 and is decoded at 300 x 225.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        stored.transpose();
    if (stored.isValid()) {
        QSize wanted = fittedSize(stored, target, mode);
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            wanted.transpose();
        reader.setScaledSize(wanted);
    }
    // A format that cannot tell its size beforehand was decoded whole and is brought to size here.
    return scaled(reader.read(), target, mode);
}

QString CachingImageManager::keyOf(const MediaAsset& asset, const QSize& target,
                                   ImageContentMode mode) {
    return QStringLiteral("%1\n%2\n%3\n%4x%5\n%6")
        .arg(asset.localIdentifier)
        .arg(asset.fileSize)
        .arg(asset.creationDate.toMSecsSinceEpoch())
        .arg(target.width())
        .arg(target.height())
        .arg(int(mode));
}

void CachingImageManager::requestImage(const MediaAsset& asset, const QSize& target,
                                       ImageContentMode mode, QObject* context,
                                       ResultHandler handler) {
    const QString key = keyOf(asset, target, mode);
    if (const auto found = kept_.constFind(key); found != kept_.constEnd() && !found->isNull()) {
        const QImage image = *found;
        QPointer<QObject> guard = context;
        // Even a picture at hand goes through the main queue, so that the handler does not run
        // inside requestImage().
        foundation::DispatchQueue::main().async([guard, handler, image] {
            if (guard)
                handler(image);
        });
        return;
    }
    const bool underWay = waiting_.contains(key);
    waiting_[key].push_back({context, std::move(handler)});
    if (!underWay)
        produce(key, asset, target, mode);
}

void CachingImageManager::produce(const QString& key, const MediaAsset& asset, const QSize& target,
                                  ImageContentMode mode) {
    // Makes an empty entry when startCachingImages() calls without a waiter, so that a request
    // arriving meanwhile joins this work instead of starting it again.
    waiting_[key];
    QPointer<CachingImageManager> self = this;
    foundation::DispatchQueue::global().async([self, key, asset, target, mode] {
        const bool onDisk = diskCached(target);
        const QString path = diskCachePath(key);
        QImage image = onDisk ? QImage(path) : QImage();
        if (image.isNull()) {
            image = loadImage(asset, target, mode);
            if (onDisk && !image.isNull()) {
                QDir().mkpath(QFileInfo(path).absolutePath());
                // QSaveFile puts the file in place at commit(), so another load finds a whole
                // picture or none, and a failed save leaves the path as it was.
                QSaveFile file(path);
                if (file.open(QIODevice::WriteOnly) && image.save(&file, "PNG"))
                    file.commit();
            }
        }
        foundation::DispatchQueue::main().async([self, key, image] {
            if (self)
                self->produced(key, image);
        });
    });
}

void CachingImageManager::produced(const QString& key, const QImage& image) {
    // If caching was stopped in the meantime the key is gone, and the picture is not put back.
    if (kept_.contains(key))
        kept_[key] = image;
    // The waiters are taken out before any handler runs, since a handler may request the same key
    // again and so change waiting_.
    const std::vector<Waiter> waiters = waiting_.take(key);
    for (const Waiter& waiter : waiters)
        if (waiter.context && waiter.handler)
            waiter.handler(image);
}

void CachingImageManager::startCachingImages(const std::vector<MediaAsset>& assets,
                                             const QSize& target, ImageContentMode mode) {
    for (const MediaAsset& asset : assets) {
        const QString key = keyOf(asset, target, mode);
        if (kept_.contains(key))
            continue;
        // When a request for the key is already under way, its result fills this entry too, as
        // produced() looks for it.
        kept_.insert(key, QImage());
        if (!waiting_.contains(key))
            produce(key, asset, target, mode);
    }
}

void CachingImageManager::stopCachingImages(const std::vector<MediaAsset>& assets,
                                            const QSize& target, ImageContentMode mode) {
    for (const MediaAsset& asset : assets)
        kept_.remove(keyOf(asset, target, mode));
}

void CachingImageManager::stopCachingImagesForAllAssets() {
    kept_.clear();
}

bool CachingImageManager::isCaching(const MediaAsset& asset, const QSize& target,
                                    ImageContentMode mode) const {
    return kept_.contains(keyOf(asset, target, mode));
}

} // namespace media
