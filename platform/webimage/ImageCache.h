// The image cache: decoded images in memory within a cost limit, and the downloaded bytes on
// disk, both by key (the image's URL).
//
// Lookups try memory first, then disk; an image found on disk is decoded off the main thread
// and kept in memory for the next time. A lookup may ask for the image no larger than needed to
// fill a size in pixels (a thumbnail): it is decoded that small and kept in memory apart from the
// full image, while the disk keeps the one copy of the bytes. Disk reads, writes and decoding run
// one after another on the cache's own serial queue, so a lookup made after a store sees the stored
// file. Results always arrive on the main thread, on a later turn of its loop, and only while the
// cache still exists. Use it from the main thread; make it with `make` (it is shared by the
// work it queues).
#pragma once

#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/Image.h"
#include "platform/webimage/DiskImageCache.h"
#include "platform/webimage/MemoryImageCache.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>

namespace webimage {

class ImageCache : public std::enable_shared_from_this<ImageCache> {
public:
    /// Where an image came from.
    enum class CacheType { none, disk, memory };
    /// The image (null when neither memory nor disk has it), its bytes when they were read,
    /// and where it came from.
    using QueryCompletion =
        std::function<void(const ui::Image& image, const QByteArray& data, CacheType cacheType)>;

    /// A cache whose files live in `diskFolder`.
    static std::shared_ptr<ImageCache> make(const QString& diskFolder = defaultDiskFolder());
    /// "images" in the caches folder.
    static QString defaultDiskFolder();
    /// Decodes PNG, JPEG, GIF (its first frame) and the other formats Qt reads; the null image
    /// when the bytes are no image. Safe on any thread.
    static ui::Image decode(const QByteArray& data);
    /// The same, no larger than needed to fill `fillPixels` (both sides at least as long, the
    /// aspect kept), when that is smaller than the image; its size in points stays the full
    /// image's (fewer pixels per point), so whatever lays it out sees the same picture. An
    /// empty `fillPixels` decodes the whole image.
    static ui::Image decode(const QByteArray& data, const QSize& fillPixels);

    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    /// The memory cost limit in bytes of decoded pixels (0: no limit).
    qint64 maxMemoryCost() const { return memory_.totalCostLimit(); }
    void setMaxMemoryCost(qint64 bytes) { memory_.setTotalCostLimit(bytes); }
    const MemoryImageCache& memoryCache() const { return memory_; }
    const DiskImageCache& diskCache() const { return disk_; }

    /// Looks for `key` in memory, then on disk. `wantsData` asks for the bytes also when the
    /// image is found in memory (they are read from disk then). A non-empty `fillPixels` asks
    /// for the image decoded to fill that size (see `decode`).
    void query(const QString& key, bool wantsData, QueryCompletion completion,
               const QSize& fillPixels = QSize());
    /// The image in memory for `key`, without touching the disk.
    std::optional<ui::Image> imageFromMemory(const QString& key);
    /// Keeps `image` in memory now and writes `data` to disk (when it is not empty); `image` is
    /// the one decoded to fill `fillPixels` (empty: the whole image).
    void store(const QString& key, const ui::Image& image, const QByteArray& data,
               const QSize& fillPixels = QSize());
    /// Forgets `key` in memory and on disk.
    void remove(const QString& key);
    void clearMemory() { memory_.removeAll(); }

private:
    explicit ImageCache(const QString& diskFolder);
    /// The memory cache's key of the image of `key` decoded to fill `fillPixels`.
    static QString memoryKey(const QString& key, const QSize& fillPixels);
    void finishQuery(int query, const QString& key, const ui::Image& image, const QByteArray& data,
                     CacheType cacheType);

    MemoryImageCache memory_;
    DiskImageCache disk_;
    /// Completions of the lookups under way on the queue, by number.
    std::map<int, QueryCompletion> pendingQueries_;
    int lastQuery_ = 0;
    /// The sizes for which some key has a thumbnail in memory, so that forgetting a key
    /// forgets its thumbnails too.
    std::set<std::pair<int, int>> thumbnailSizes_;
    foundation::DispatchQueue ioQueue_;
};

} // namespace webimage
