// The crop view: the picture fitted on black under a crop box that the member drags, the
// aspect-ratio presets along the bottom (unless the ratio is locked), Cancel and Done. Done
// hands the picture inside the box to the delegate; Cancel closes the view.
#pragma once

#include "Controllers/MediaPicker/CropAspectRatioPreset.h"
#include "Controllers/MediaPicker/ImageCropViewControllerDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace ferrolin {

class CropOverlayView;

class ImageCropViewController : public ui::ViewController {
    Q_OBJECT
public:
    explicit ImageCropViewController(ui::Image image);

    void setDelegate(std::weak_ptr<ImageCropViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    CropAspectRatioPreset aspectRatioPreset() const { return preset_; }
    /// Puts the box to the preset's shape.
    void setAspectRatioPreset(CropAspectRatioPreset preset);
    bool aspectRatioLockEnabled() const { return locked_; }
    void setAspectRatioLockEnabled(bool locked);
    /// The desktop's view has no rotation; kept so that callers state it.
    void setRotateButtonsHidden(bool hidden) { rotateButtonsHidden_ = hidden; }

    const ui::Image& image() const { return image_; }
    /// The box in the picture's pixels.
    QRect cropRect() const { return cropRect_; }
    /// Moves the box by `offset` pixels, inside the picture.
    void moveCropRect(const QPoint& offset);
    ui::Button* doneButton() const { return doneButton_; }
    ui::Button* cancelButton() const { return cancelButton_; }
    const std::vector<QPointer<ui::Button>>& presetButtons() const { return presetButtons_; }

    /// Crops and reports to the delegate.
    void doneTapped();
    void cancelTapped();

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    QRectF imageFrame() const;
    void placeOverlay();
    void updatePresetButtons();

    ui::Image image_;
    std::weak_ptr<ImageCropViewControllerDelegate> delegate_;
    CropAspectRatioPreset preset_ = CropAspectRatioPreset::original;
    bool locked_ = false;
    bool rotateButtonsHidden_ = false;
    QRect cropRect_;
    QPoint panOrigin_;
    QPointer<ui::ImageView> imageView_;
    QPointer<CropOverlayView> overlay_;
    QPointer<ui::Button> doneButton_;
    QPointer<ui::Button> cancelButton_;
    QPointer<ui::View> presetBar_;
    std::vector<QPointer<ui::Button>> presetButtons_;
};

} // namespace ferrolin
