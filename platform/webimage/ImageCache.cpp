#include "platform/webimage/ImageCache.h"

#include "platform/foundation/FileLocations.h"

#include <QDir>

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

ImageCache::ImageCache(const QString& diskFolder)
    : disk_(diskFolder), ioQueue_(QStringLiteral("webimage.io")) {}

std::optional<ui::Image> ImageCache::imageFromMemory(const QString& key) {
    return memory_.image(key);
}

void ImageCache::query(const QString& key, bool wantsData, QueryCompletion completion) {
    const std::weak_ptr<ImageCache> weakSelf = weak_from_this();
    const std::optional<ui::Image> inMemory = memory_.image(key);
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
    ioQueue_.async([weakSelf, disk = disk_, key, inMemory, query] {
        QByteArray data = disk.data(key).value_or(QByteArray());
        ui::Image image;
        CacheType cacheType = CacheType::none;
        if (inMemory) {
            image = *inMemory;
            cacheType = CacheType::memory;
        } else if (!data.isEmpty()) {
            image = decode(data);
            if (image.isNull()) {
                // Bytes that are no image are worth nothing: drop them so the next load fetches
                // the image again.
                disk.remove(key);
                data.clear();
            } else {
                cacheType = CacheType::disk;
            }
        }
        foundation::DispatchQueue::main().async([weakSelf, query, key, image, data, cacheType] {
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
    const QueryCompletion completion = std::move(pending->second);
    pendingQueries_.erase(pending);
    if (cacheType == CacheType::disk)
        memory_.insert(key, image);
    completion(image, data, cacheType);
}

void ImageCache::store(const QString& key, const ui::Image& image, const QByteArray& data) {
    if (!image.isNull())
        memory_.insert(key, image);
    if (!data.isEmpty())
        ioQueue_.async([disk = disk_, key, data] { disk.store(key, data); });
}

} // namespace webimage
