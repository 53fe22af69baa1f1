/*
 * Each load goes through the shared image manager and replaces the operation kept in `operation_`;
 * the callback, tied to the view's lifetime, sets the picture and reports the outcome.
 */
#include "Views/ImageViewLoad.h"

#include "Extensions/BoundToContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/webimage/ImageManager.h"

namespace ferrolin {

void ImageViewLoad::load(const std::optional<QUrl>& url, Completion completion, bool show,
                         const QSizeF& shownPoints) {
    // Comes before the view check, so an earlier load is stopped even when the view is already
    // gone.
    cancel();
    ui::ImageView* const view = imageView_;
    if (!view)
        return; // nobody would see the picture or hear of it
    operation_ = webimage::ImageManager::shared()->loadImage(
        url.value_or(QUrl()), webimage::ImageManager::avoidAutoSetImage,
        boundTo(view,
                [view, completion, show](const ui::Image& image, const QByteArray& data,
                                         const std::optional<net::NetworkError>& error,
                                         webimage::ImageCache::CacheType, bool,
                                         const std::optional<QUrl>&) {
                    // An error and a null image count alike as failure: `completion` then gets no
                    // image, but still gets `data` as it came.
                    const bool came = !error && !image.isNull();
                    if (came && show)
                        view->setImage(image);
                    if (completion)
                        completion(came ? std::optional<ui::Image>(image) : std::nullopt, data);
                }),
        ui::Screen::pixels(shownPoints));
}

void ImageViewLoad::cancel() {
    if (operation_)
        operation_->cancel();
    operation_.reset();
}

} // namespace ferrolin
