/*
 * Starts a load of the adopter's current URL and turns the answer into one `LoadImageResult`.
 * `loadImage` hands the operation to the adopter's setter, and `cancelImageLoading` gets it back
 * through the getter.
 */
#include "Lib/ImageLoadingProtocol.h"

#include "Extensions/URLZR.h"
#include "platform/ui/Screen.h"

namespace ferrolin {

std::shared_ptr<webimage::ImageManager> ImageLoadingProtocol::imageManager() const {
    return webimage::ImageManager::shared();
}

void ImageLoadingProtocol::loadImage(Completion completion, const QSizeF& shownPoints) {
    const std::optional<QUrl> url = imageUrl();
    if (!url || url->isEmpty()) {
        completion(LoadImageResult::withError());
        return;
    }
    const webimage::ImageManager::Options options = URLZR::isGif(*url)
                                                        ? webimage::ImageManager::queryMemoryData
                                                        : webimage::ImageManager::avoidAutoSetImage;
    const QSize fillPixels = ui::Screen::pixels(shownPoints);
    // The completion captures `this` as a raw pointer, so it has to test this weak pointer before
    // it calls `imageUrl()`. An expired pointer gives no current URL and ends in the same branch
    // as a changed one.
    const std::weak_ptr<int> alive = lifetime_;
    auto operation = imageManager()->loadImage(
        *url, options,
        [this, alive, completion](const ui::Image& image, const QByteArray& data,
                                  const std::optional<net::NetworkError>& error,
                                  webimage::ImageCache::CacheType, bool,
                                  const std::optional<QUrl>& loadedUrl) {
            const std::optional<QUrl> current = alive.expired() ? std::nullopt : imageUrl();
            if (error || !loadedUrl || !current || *loadedUrl != *current) {
                completion(LoadImageResult::withError(error));
                return;
            }
            // For a GIF the bytes win over the decoded image; a GIF that arrives without bytes is
            // still delivered as a still image if there is one.
            if (!data.isEmpty() && URLZR::isGif(*loadedUrl))
                completion(LoadImageResult::withGifData(data));
            else if (!image.isNull())
                completion(LoadImageResult::withImage(image));
            else
                completion(LoadImageResult::withError());
        },
        fillPixels);
    setImageDownloadOperation(std::move(operation));
}

void ImageLoadingProtocol::cancelImageLoading() {
    if (const std::shared_ptr<webimage::ImageOperation> operation = imageDownloadOperation())
        operation->cancel();
}

} // namespace ferrolin
