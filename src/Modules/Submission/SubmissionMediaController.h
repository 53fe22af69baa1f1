// The media step of the submission module: obtains one photo or one video for a post. Until
// the photo and video picker is part of the app, every selection ends as cancelled, which the
// module handles as a member who closed the picker.
#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"

#include <QString>
#include <QUrl>

#include <exception>
#include <functional>
#include <optional>

namespace ferrolin {

enum class SubmissionMediaError { selectionCancelled };

class SubmissionMediaControllerProtocol {
public:
    using ImageCompletion =
        std::function<void(const std::optional<ui::Image>& image,
                           const std::optional<QString>& fileName, std::exception_ptr error)>;
    using VideoCompletion =
        std::function<void(const std::optional<QUrl>& url, const std::optional<ui::Image>& preview,
                           const std::optional<QString>& fileName, std::exception_ptr error)>;

    virtual ~SubmissionMediaControllerProtocol() = default;
    virtual void selectImage(ui::ViewController* presentingViewController,
                             ImageCompletion completion) = 0;
    virtual void selectVideo(ui::ViewController* presentingViewController,
                             VideoCompletion completion) = 0;
};

class SubmissionMediaController : public SubmissionMediaControllerProtocol {
public:
    void selectImage(ui::ViewController* presentingViewController,
                     ImageCompletion completion) override;
    void selectVideo(ui::ViewController* presentingViewController,
                     VideoCompletion completion) override;
};

} // namespace ferrolin
