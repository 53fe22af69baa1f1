/*
 * Answers image lookups from memory or disk, moving work between the main thread and one serial
 * queue. A query looks in memory at once, then the queue reads and decodes the file through a copy
 * of the disk cache, and finishQuery fills memory and calls the completion back on the main
 * thread. The memory cache, the pending completions and the thumbnail sizes are not touched by the
 * queued work, so they need no lock while callers stay on the main thread.
 */
#include "platform/webimage/ImageCache.h"

#include "platform/foundation/FileLocations.h"

#include <QBuffer>
#include <QDir>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace webimage {

std::shared_ptr<ImageCache> ImageCache::make(const QString& diskFolder) {
    return std::shared_ptr<ImageCache>(new ImageCache(diskFolder));
}

QString ImageCache::defaultDiskFolder() {
    return QDir(foundation::FileLocations::caches()).filePath(QStringLiteral("images"));
}

ui::Image ImageCache::decode(const QByteArray& data) {
    if (data.isEmpty())
        return ui::Image();
    return ui::Image::fromData(data);
}

ui::Image ImageCache::decode(const QByteArray& data, const QSize& fillPixels) {
    if (fillPixels.isEmpty())
        return decode(data);
    if (data.isEmpty())
        return ui::Image();
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    const QSize full = reader.size();
    if (full.isEmpty())
        return decode(data); // a format that tells no size before decoding
    // The smaller of the two scales that still fill the size on both sides.
    const double factor = std::max(double(fillPixels.width()) / full.width(),
                                   double(fillPixels.height()) / full.height());
    // The larger ratio wins so that both sides are filled. A 4096x2048 image asked to fill 256x256
    // has the ratios 0.0625 and 0.125, so it is decoded at 512x256. A factor of 1 or more would
    // only enlarge the image, so it is decoded whole.
    if (factor >= 1)
        return decode(data);
    const QSize scaled(std::max(1, int(std::ceil(full.width() * factor))),
                       std::max(1, int(std::ceil(full.height() * factor))));
    // JPEG decodes straight to a fraction of its size, which also takes a fraction of the time.
    reader.setScaledSize(scaled);
    QImage image = reader.read();
    if (image.isNull())
        return ui::Image();
    // The second argument is the pixels per point: 512 / 4096 = 0.125 in the example above, which
    // keeps the size in points at 4096x2048.
    return ui::Image(std::move(image), double(scaled.width()) / full.width());
}

QString ImageCache::memoryKey(const QString& key, const QSize& fillPixels) {
    if (fillPixels.isEmpty())
        return key;
    // A 200x100 thumbnail of key K is kept under K#fill=200x100. The numbers go into the literal
    // before the key is joined to it, so a %20 in an encoded URL is not taken for a place marker.
    return key + u"#fill=%1x%2"_qs.arg(fillPixels.width()).arg(fillPixels.height());
}

void ImageCache::remove(const QString& key) {
    memory_.remove(key);
    // The sizes are gathered over all keys, so this may try sizes that this key never had.
    for (const auto& [width, height] : thumbnailSizes_)
        memory_.remove(memoryKey(key, QSize(width, height)));
    disk_.remove(key);
}

ImageCache::ImageCache(const QString& diskFolder)
    : disk_(diskFolder), ioQueue_(QStringLiteral("webimage.io")) {}

std::optional<ui::Image> ImageCache::imageFromMemory(const QString& key) {
    return memory_.image(key);
}

void ImageCache::query(const QString& key, bool wantsData, QueryCompletion completion,
                       const QSize& fillPixels) {
    const std::weak_ptr<ImageCache> weakSelf = weak_from_this();
    if (!fillPixels.isEmpty())
        thumbnailSizes_.emplace(fillPixels.width(), fillPixels.height());
    const std::optional<ui::Image> inMemory = memory_.image(memoryKey(key, fillPixels));
    if (inMemory && !wantsData) {
        foundation::DispatchQueue::main().async([weakSelf, image = *inMemory, completion] {
            if (weakSelf.lock())
                completion(image, QByteArray(), CacheType::memory);
        });
        return;
    }
    // The completion stays on the main thread; only the key and the bytes travel.
    const int query = ++lastQuery_;
    pendingQueries_.emplace(query, std::move(completion));
    ioQueue_.async([weakSelf, disk = disk_, key, inMemory, query, fillPixels] {
        QByteArray data = disk.data(key).value_or(QByteArray());
        ui::Image image;
        CacheType cacheType = CacheType::none;
        // Here the file was read only for its bytes. When it is missing, the image still goes out
        // as a memory hit, with empty data.
        if (inMemory) {
            image = *inMemory;
            cacheType = CacheType::memory;
        } else if (!data.isEmpty()) {
            image = decode(data, fillPixels);
            if (image.isNull()) {
                // Bytes that are no image are worth nothing: drop them so the next load fetches
                // the image again.
                disk.remove(key);
                data.clear();
            } else {
                cacheType = CacheType::disk;
            }
        }
        foundation::DispatchQueue::main().async(
            [weakSelf, query, key = memoryKey(key, fillPixels), image, data, cacheType] {
                if (const std::shared_ptr<ImageCache> self = weakSelf.lock())
                    self->finishQuery(query, key, image, data, cacheType);
            });
    });
}

void ImageCache::finishQuery(int query, const QString& key, const ui::Image& image,
                             const QByteArray& data, CacheType cacheType) {
    const auto pending = pendingQueries_.find(query);
    if (pending == pendingQueries_.end())
        return;
    // Taken out of the map before the call, so the completion may start another query without
    // disturbing this entry.
    const QueryCompletion completion = std::move(pending->second);
    pendingQueries_.erase(pending);
    if (cacheType == CacheType::disk)
        memory_.insert(key, image); // the memory key: the thumbnail's own when one was asked
    completion(image, data, cacheType);
}

void ImageCache::store(const QString& key, const ui::Image& image, const QByteArray& data,
                       const QSize& fillPixels) {
    // The size must be noted wherever a thumbnail can enter memory, because remove finds
    // thumbnails only through this set.
    if (!fillPixels.isEmpty())
        thumbnailSizes_.emplace(fillPixels.width(), fillPixels.height());
    if (!image.isNull())
        memory_.insert(memoryKey(key, fillPixels), image);
    if (!data.isEmpty())
        ioQueue_.async([disk = disk_, key, data] { disk.store(key, data); });
}

} // namespace webimage
