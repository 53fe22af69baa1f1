// What a view model (or view) that shows one remote image adopts to load it: it says which
// URL it shows now and keeps the operation of its last load; the two operations here load
// that URL through the image manager and cancel the load.
//
// A result arrives only for the URL the adopter still shows: a load whose URL changed
// meanwhile reports `error` without error. The load holds the adopter weakly (an adopter
// destroyed meanwhile also gets `error`, its completion still runs). Main thread only.
#pragma once

#include "Lib/LoadImageResult.h"
#include "platform/webimage/ImageManager.h"

#include <QSizeF>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace ferrolin {

class ImageLoadingProtocol {
public:
    using Completion = std::function<void(const LoadImageResult&)>;

    virtual ~ImageLoadingProtocol() = default;

    /// The operation of the load started last, if the adopter still has it (some adopters
    /// hold it weakly).
    virtual std::shared_ptr<webimage::ImageOperation> imageDownloadOperation() const = 0;
    virtual void setImageDownloadOperation(std::shared_ptr<webimage::ImageOperation> operation) = 0;
    /// The image to show now.
    virtual std::optional<QUrl> imageUrl() const = 0;

    /// Loads `imageUrl` and calls `completion` once with the outcome. Without a URL it calls
    /// back at once with `error`. A previous load is not cancelled: callers that reuse the
    /// adopter call `cancelImageLoading` first. A caller that shows the picture at a fixed size
    /// (`shownPoints`, filled) gets it decoded no larger than that on this screen.
    void loadImage(Completion completion, const QSizeF& shownPoints = QSizeF());
    /// Cancels the stored operation, if any (it stays stored).
    void cancelImageLoading();

protected:
    /// The manager that loads the images; the app's shared one unless an adopter says else.
    virtual std::shared_ptr<webimage::ImageManager> imageManager() const;

private:
    /// Ends with the adopter: a load's completion checks it before it reads the adopter.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

} // namespace ferrolin
