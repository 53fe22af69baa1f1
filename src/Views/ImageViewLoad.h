// The one picture load of an image view that is reused for other items: starting a load
// cancels the one before, so that a late picture of a previous item never lands, and the
// completion runs only while the view exists.
#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

#include <QPointer>
#include <QSizeF>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace webimage {
class ImageOperation;
}

namespace ferrolin {

class ImageViewLoad {
public:
    /// Whether the picture came, and its data (the file's bytes, for animated pictures).
    using Completion =
        std::function<void(const std::optional<ui::Image>& image, const QByteArray& data)>;

    explicit ImageViewLoad(ui::ImageView* imageView) : imageView_(imageView) {}
    ~ImageViewLoad() { cancel(); }
    ImageViewLoad(const ImageViewLoad&) = delete;
    ImageViewLoad& operator=(const ImageViewLoad&) = delete;

    /// Cancels the running load and loads `url` (none, or one the cache refuses, fails at once
    /// but later). A still picture that comes is shown unless `show` is false; `completion`
    /// (optional) hears of the outcome either way. A view of a fixed size (`shownPoints`, which
    /// it fills) gets the picture decoded no larger than that.
    void load(const std::optional<QUrl>& url, Completion completion = {}, bool show = true,
              const QSizeF& shownPoints = QSizeF());
    void cancel();

private:
    QPointer<ui::ImageView> imageView_;
    std::shared_ptr<webimage::ImageOperation> operation_;
};

} // namespace ferrolin
