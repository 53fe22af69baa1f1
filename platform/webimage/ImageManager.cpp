/*
 * Takes an image load through the URL check, the cache lookup, the download, the decoding and the
 * delivery. On a cache miss, download fetches the bytes, the decoding queue turns them into an
 * image, and decoded stores and delivers it. Each step that resumes on the main thread first
 * checks that the load was not cancelled, either on the operation or by its entry in decoding_.
 * While a load runs, running_ keeps its operation alive; deliver or a cancel ends that through
 * release_.
 */
#include "platform/webimage/ImageManager.h"

namespace webimage {
namespace {

net::NetworkError errorWithDescription(int code, const QString& description) {
    net::NetworkError error = net::NetworkError::withCode(code);
    error.description = description;
    return error;
}

} // namespace

std::shared_ptr<ImageManager> ImageManager::shared() {
    // Made on first use and never destroyed: its session must not outlive the application
    // object in a static destructor, and the app uses it until the process ends.
    // Its decoding queue, like every named queue, finishes its decodes when the application
    // object goes, so that none still runs while the program ends.
    static const auto* manager =
        new std::shared_ptr<ImageManager>(make(ImageCache::make(), ImageDownloader::make()));
    return *manager;
}

std::shared_ptr<ImageManager> ImageManager::make(std::shared_ptr<ImageCache> cache,
                                                 std::shared_ptr<ImageDownloader> downloader) {
    return std::shared_ptr<ImageManager>(new ImageManager(std::move(cache), std::move(downloader)));
}

ImageManager::ImageManager(std::shared_ptr<ImageCache> cache,
                           std::shared_ptr<ImageDownloader> downloader)
    : cache_(std::move(cache)), downloader_(std::move(downloader)),
      decodeQueue_(QStringLiteral("webimage.decode")) {}

// Encoded in the same way as the downloader's key, so URLs that share a request also share a cache
// entry.
QString ImageManager::cacheKey(const QUrl& url) {
    return url.toString(QUrl::FullyEncoded);
}

std::shared_ptr<ImageOperation> ImageManager::loadImage(const QUrl& url, Options options,
                                                        Completion completion,
                                                        const QSize& fillPixels) {
    auto operation = std::make_shared<ImageOperation>();
    // Tracked before the URL is checked, so a refused load also counts as running until its error
    // is delivered.
    track(operation);
    const std::weak_ptr<ImageManager> weakSelf = weak_from_this();

    std::optional<net::NetworkError> refused;
    const QString scheme = url.scheme().toLower();
    // The order decides the error: an empty URL has no scheme either, but must report badURL. A
    // valid ftp URL passes this test and gets unsupportedURL from the next.
    if (url.isEmpty() || !url.isValid())
        refused = errorWithDescription(net::NetworkError::badURL,
                                       QStringLiteral("The image URL is empty or not valid"));
    else if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        refused = errorWithDescription(net::NetworkError::unsupportedURL,
                                       QStringLiteral("Images load only over HTTP and HTTPS"));
    if (refused) {
        foundation::DispatchQueue::main().async([weakSelf, operation, completion, refused, url] {
            const std::shared_ptr<ImageManager> self = weakSelf.lock();
            if (self && !operation->isCancelled())
                self->deliver(operation, completion, ui::Image(), QByteArray(), refused,
                              ImageCache::CacheType::none, url);
        });
        return operation;
    }

    // The options are bits, so 3 sets both and 3 & 1 still asks for the bytes. The other option
    // has no effect on the load here.
    const bool wantsData = (options & queryMemoryData) != 0;
    cache_->query(
        cacheKey(url), wantsData,
        [weakSelf, operation, completion, url,
         fillPixels](const ui::Image& image, const QByteArray& data, ImageCache::CacheType type) {
            const std::shared_ptr<ImageManager> self = weakSelf.lock();
            // No stopWork_ is set during the lookup. A cancel then only marks and releases the
            // operation, and this check is what ends the load.
            if (!self || operation->isCancelled())
                return;
            // A null image means that neither memory nor disk had a usable one, which includes a
            // file whose bytes could not be decoded.
            if (!image.isNull())
                self->deliver(operation, completion, image, data, std::nullopt, type, url);
            else
                self->download(operation, url, completion, fillPixels);
        },
        fillPixels);
    return operation;
}

void ImageManager::download(const std::shared_ptr<ImageOperation>& operation, const QUrl& url,
                            Completion completion, const QSize& fillPixels) {
    const std::weak_ptr<ImageManager> weakSelf = weak_from_this();
    // Weak because running_ already keeps the operation alive for as long as the load needs it.
    const std::weak_ptr<ImageOperation> weakOperation = operation;
    const ImageDownloader::Token token = downloader_->download(
        url, [weakSelf, weakOperation, url, completion,
              fillPixels](const QByteArray& data, const std::optional<net::NetworkError>& error) {
            const std::shared_ptr<ImageManager> self = weakSelf.lock();
            const std::shared_ptr<ImageOperation> operation = weakOperation.lock();
            if (!self || !operation || operation->isCancelled())
                return;
            if (error) {
                self->deliver(operation, completion, ui::Image(), QByteArray(), error,
                              ImageCache::CacheType::none, url);
                return;
            }
            const int decoding = ++self->lastDecoding_;
            self->decoding_[decoding] = {operation, url, completion, fillPixels};
            // Replaces the step that cancelled the download, whose token is used up by now. A
            // decode already queued still runs after a cancel, but decoded finds no entry for its
            // number and drops the result.
            operation->stopWork_ = [weakSelf, decoding] {
                if (const std::shared_ptr<ImageManager> self = weakSelf.lock())
                    self->decoding_.erase(decoding);
            };
            self->decodeQueue_.async([weakSelf, decoding, data, fillPixels] {
                const ui::Image image = ImageCache::decode(data, fillPixels);
                foundation::DispatchQueue::main().async([weakSelf, decoding, image, data] {
                    if (const std::shared_ptr<ImageManager> self = weakSelf.lock())
                        self->decoded(decoding, image, data);
                });
            });
        });
    const std::weak_ptr<ImageDownloader> weakDownloader = downloader_;
    // Set after the downloader returns, because the token is needed. This relies on the handler
    // above never running inside that call, or this line would overwrite the handler's own
    // stopWork_.
    operation->stopWork_ = [weakDownloader, token] {
        if (const std::shared_ptr<ImageDownloader> downloader = weakDownloader.lock())
            downloader->cancel(token);
    };
}

void ImageManager::decoded(int decoding, const ui::Image& image, const QByteArray& data) {
    const auto found = decoding_.find(decoding);
    if (found == decoding_.end())
        return; // cancelled while it was decoded
    // This local keeps the operation, the completion and the URL alive once the entry is erased
    // and deliver has released the operation from running_.
    const Decoding pending = std::move(found->second);
    decoding_.erase(found);
    // Bytes that cannot be decoded are not stored, so the next load of the URL asks the server
    // again.
    if (image.isNull()) {
        deliver(pending.operation, pending.completion, ui::Image(), QByteArray(),
                errorWithDescription(net::NetworkError::cannotDecodeContentData,
                                     QStringLiteral("The downloaded data is no image")),
                ImageCache::CacheType::none, pending.url);
        return;
    }
    // Stored before the delivery, so a completion that loads the same URL again can already find
    // the image in the cache. The type delivered is still none, which tells the caller that the
    // image was downloaded.
    cache_->store(cacheKey(pending.url), image, data, pending.fillPixels);
    deliver(pending.operation, pending.completion, image, data, std::nullopt,
            ImageCache::CacheType::none, pending.url);
}

void ImageManager::deliver(const std::shared_ptr<ImageOperation>& operation,
                           const Completion& completion, const ui::Image& image,
                           const QByteArray& data, const std::optional<net::NetworkError>& error,
                           ImageCache::CacheType cacheType, const QUrl& url) {
    // Marked finished before the completion runs, so a cancel made from inside it does nothing.
    // Clearing stopWork_ also frees what it captured.
    operation->finished_ = true;
    operation->stopWork_ = {};
    // Released before the completion too, so runningOperations no longer counts this load when the
    // caller looks from there. The exchange empties release_, so it runs once.
    if (const std::function<void()> release = std::exchange(operation->release_, {}))
        release();
    if (completion)
        completion(image, data, error, cacheType, true, url);
}

void ImageManager::track(const std::shared_ptr<ImageOperation>& operation) {
    running_.insert(operation);
    const std::weak_ptr<ImageManager> weakSelf = weak_from_this();
    const std::weak_ptr<ImageOperation> weakOperation = operation;
    // The operation stores this function itself, so a strong capture would be a cycle that keeps
    // the operation alive until release_ is cleared.
    operation->release_ = [weakSelf, weakOperation] {
        const std::shared_ptr<ImageManager> self = weakSelf.lock();
        const std::shared_ptr<ImageOperation> operation = weakOperation.lock();
        if (self && operation)
            self->running_.erase(operation);
    };
}

} // namespace webimage
