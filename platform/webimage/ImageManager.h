// Loads remote images: from the image cache when it has them, else downloaded, decoded off
// the main thread and then kept in the cache (memory and disk).
//
// Every load delivers its completion once, on the main thread and on a later turn of its loop
// (never inside `loadImage`), unless it was cancelled first: a cancelled load never calls back.
// Use from the main thread. The app has one shared manager; tests make their own.
#pragma once

#include "platform/net/NetworkError.h"
#include "platform/ui/Image.h"
#include "platform/webimage/ImageCache.h"
#include "platform/webimage/ImageDownloader.h"
#include "platform/webimage/ImageOperation.h"

#include <QByteArray>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace webimage {

class ImageManager : public std::enable_shared_from_this<ImageManager> {
public:
    /// What a load should do besides finding the image.
    enum Option {
        /// Hand back the image's bytes also when the image comes from the memory cache (for
        /// animated GIFs, whose frames the caller builds from the bytes).
        queryMemoryData = 1,
        /// Set the image on no view: loads through a view helper would show it at once.
        /// Loads made straight through the manager never touch a view.
        avoidAutoSetImage = 2,
    };
    using Options = int;
    /// The image (null on failure), its bytes when known, the error when the load failed,
    /// where the image came from, whether this is the final image (always true here) and
    /// the URL that was loaded.
    using Completion = std::function<void(const ui::Image& image, const QByteArray& data,
                                          const std::optional<net::NetworkError>& error,
                                          ImageCache::CacheType cacheType, bool finished,
                                          const std::optional<QUrl>& url)>;

    /// The app's manager, over the default cache folder. It lives until the process ends.
    static std::shared_ptr<ImageManager> shared();
    static std::shared_ptr<ImageManager> make(std::shared_ptr<ImageCache> cache,
                                              std::shared_ptr<ImageDownloader> downloader);
    ImageManager(const ImageManager&) = delete;
    ImageManager& operator=(const ImageManager&) = delete;

    const std::shared_ptr<ImageCache>& imageCache() const { return cache_; }
    const std::shared_ptr<ImageDownloader>& imageDownloader() const { return downloader_; }
    /// The key under which the image of `url` is cached.
    static QString cacheKey(const QUrl& url);

    /// Loads the image of `url`. A URL that is empty, not valid or not http(s) fails with
    /// badURL (or unsupportedURL) without a request. A non-empty `fillPixels` asks for the
    /// image no larger than needed to fill that many pixels (a thumbnail; see
    /// ImageCache::decode); the bytes handed back are the whole image's all the same.
    std::shared_ptr<ImageOperation> loadImage(const QUrl& url, Options options,
                                              Completion completion,
                                              const QSize& fillPixels = QSize());
    /// How many loads have not yet delivered and were not cancelled.
    int runningOperations() const { return int(running_.size()); }

private:
    ImageManager(std::shared_ptr<ImageCache> cache, std::shared_ptr<ImageDownloader> downloader);
    void download(const std::shared_ptr<ImageOperation>& operation, const QUrl& url,
                  Completion completion, const QSize& fillPixels);
    void deliver(const std::shared_ptr<ImageOperation>& operation, const Completion& completion,
                 const ui::Image& image, const QByteArray& data,
                 const std::optional<net::NetworkError>& error, ImageCache::CacheType cacheType,
                 const QUrl& url);
    void decoded(int decoding, const ui::Image& image, const QByteArray& data);
    void track(const std::shared_ptr<ImageOperation>& operation);

    std::shared_ptr<ImageCache> cache_;
    std::shared_ptr<ImageDownloader> downloader_;
    struct Decoding {
        std::shared_ptr<ImageOperation> operation;
        QUrl url;
        Completion completion;
        QSize fillPixels;
    };

    std::set<std::shared_ptr<ImageOperation>> running_;
    /// Downloads being decoded, by number; kept here so that nothing of the caller's
    /// travels to the decoding thread.
    std::map<int, Decoding> decoding_;
    int lastDecoding_ = 0;
    foundation::DispatchQueue decodeQueue_;
};

} // namespace webimage
