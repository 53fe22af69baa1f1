// Told when the member confirms a crop; a cancelled crop view closes itself and tells nobody.
#pragma once

#include "platform/ui/Image.h"

#include <QRect>

namespace ferrolin {

class ImageCropViewController;

class ImageCropViewControllerDelegate {
public:
    virtual ~ImageCropViewControllerDelegate() = default;
    /// `cropRect` in the picture's pixels; `angle` in degrees (the desktop's view turns
    /// nothing, so 0).
    virtual void didCropToImage(ImageCropViewController& cropViewController, const ui::Image& image,
                                const QRect& cropRect, int angle) = 0;
};

} // namespace ferrolin
