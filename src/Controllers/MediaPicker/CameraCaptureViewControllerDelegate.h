// Told what the capture screen took. Cancel closes the screen and tells nobody.
#pragma once

#include "platform/ui/Image.h"

#include <QString>

namespace ferrolin {

class CameraCaptureViewController;

class CameraCaptureViewControllerDelegate {
public:
    virtual ~CameraCaptureViewControllerDelegate() = default;
    virtual void cameraDidTakePhoto(CameraCaptureViewController& camera,
                                    const ui::Image& photo) = 0;
    /// The movie is complete at `path`, a temporary file the delegate now owns.
    virtual void cameraDidRecordVideo(CameraCaptureViewController& camera, const QString& path) = 0;
};

} // namespace ferrolin
