// The owners of the photo and video picker hear from it here, after it has closed itself. A
// report without a picture (or, for a video, without a file) means the member cancelled.
// Video reports are optional: an owner that takes none does not say it implements them, and
// the picker then drops them.
#pragma once

#include "platform/ui/Image.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace ferrolin {

class SubmissionPhotosViewController;

class SubmissionPhotosViewControllerDelegate {
public:
    virtual ~SubmissionPhotosViewControllerDelegate() = default;
    virtual void didSelectPhoto(const std::optional<ui::Image>& photo,
                                const std::optional<QString>& name,
                                SubmissionPhotosViewController& viewController) = 0;
    /// Whether `didSelectVideo` is implemented.
    virtual bool takesVideos() const { return false; }
    virtual void didSelectVideo(const std::optional<QUrl>& path,
                                const std::optional<ui::Image>& preview,
                                const std::optional<QString>& name,
                                SubmissionPhotosViewController& viewController) {
        (void)path, (void)preview, (void)name, (void)viewController;
    }
};

} // namespace ferrolin
