// The media step's sheet: a transparent screen whose lower panel holds the photo and video
// picker. A downward swipe anywhere, or a tap above the panel, closes the sheet and reports a
// cancelled selection to the picker's delegate.
#pragma once

#include "Controllers/MediaPicker/SubmissionPhotosViewControllerDelegate.h"
#include "platform/media/MediaAsset.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace ferrolin {

class SubmissionPhotosViewController;

class MediaParentViewController : public ui::ViewController {
    Q_OBJECT
public:
    /// The panel's share of the screen's height.
    static constexpr double panelHeightShare = 0.62;

    MediaParentViewController(std::optional<media::MediaType> mediaType,
                              std::weak_ptr<SubmissionPhotosViewControllerDelegate> photosDelegate);

    ui::View* photosBackgroundView() const { return photosBackgroundView_; }
    std::optional<media::MediaType> mediaType() const { return mediaType_; }
    SubmissionPhotosViewController* picker() const;

    /// The member closed the sheet.
    void viewSwiped();
    /// Escape closes the sheet, as a tap above its panel does.
    bool performEscape() override;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void setupPhotosViewController();
    void setupGestures();

    QPointer<ui::View> photosBackgroundView_;
    std::optional<media::MediaType> mediaType_;
    std::weak_ptr<SubmissionPhotosViewControllerDelegate> photosDelegate_;
};

} // namespace ferrolin
