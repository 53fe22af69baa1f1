// The photo and video picker: the member's media library as a grid of three columns, one
// media type only, newest first. Tapping an item works on it at once: a photo opens in the
// crop view at up to 1536 x 1536 pixels, a video in the trim editor; the result goes to the
// delegate once the picker has closed itself. The grid follows changes to the library folders
// while it is on screen. Where a camera exists, its button opens the capture screen: a new
// photo is kept in the library and goes through the crop view; a new movie, as the camera's
// own trim view hands it back, is kept in the library and goes to the delegate once its size
// allows.
//
// Each run on a tapped item is its own: a newer tap ends the older run (its late results are
// dropped and its export stopped), and a video that must be exported goes to a temporary file
// of that run alone, removed when the run ends.
#pragma once

#include "Controllers/MediaPicker/CameraCaptureViewControllerDelegate.h"
#include "Controllers/MediaPicker/CropAspectRatioPreset.h"
#include "Controllers/MediaPicker/ImageCropViewControllerDelegate.h"
#include "Controllers/MediaPicker/SubmissionPhotosViewControllerDelegate.h"
#include "Controllers/MediaPicker/VideoEditorControllerDelegate.h"
#include "platform/media/CachingImageManager.h"
#include "platform/media/MediaAsset.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

namespace media {
class VideoExportSession;
}

namespace ferrolin {

class SessionCache;

class SubmissionPhotosViewController : public ui::ViewController,
                                       public ui::CollectionViewDataSource,
                                       public ui::CollectionViewDelegateFlowLayout,
                                       public ImageCropViewControllerDelegate,
                                       public VideoEditorControllerDelegate,
                                       public CameraCaptureViewControllerDelegate {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double gridSpacing = 4.0;
        static constexpr double gridSpacingCount = 4.0;
        static constexpr double gridColumns = 3.0;
        static constexpr double fullImageSide = 1536.0;
        /// 300 MB: a video file of this size or larger is refused.
        static constexpr qint64 maxFileSize = 314'572'800;
        static QString newImageName();
        static QString newVideoName();
    };
    enum class PhotosError { cantGetImage, cantGetUrl, unsupportedMediaType };
    using Assets = std::vector<media::MediaAsset>;

    /// `session` gives the permission card the app's name and colour; it may be null.
    explicit SubmissionPhotosViewController(const SessionCache* session = nullptr);
    ~SubmissionPhotosViewController() override;

    /// The platform's text for an error without a message of its own.
    static QString localizedDescription(PhotosError error);

    // Configuration, before the view loads.
    void setDelegate(std::weak_ptr<SubmissionPhotosViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<SubmissionPhotosViewControllerDelegate> delegate() const {
        return delegate_.lock();
    }
    CropAspectRatioPreset cropAspectRatio() const { return cropAspectRatio_; }
    void setCropAspectRatio(CropAspectRatioPreset preset) { cropAspectRatio_ = preset; }
    media::MediaType mediaType() const { return mediaType_; }
    void setMediaType(media::MediaType type) { mediaType_ = type; }

    const std::optional<QString>& selectedMediaName() const { return selectedMediaName_; }
    const std::optional<ui::IndexPath>& selectedIndexPath() const { return selectedIndexPath_; }
    const std::shared_ptr<const Assets>& photos() const { return photos_; }
    QSizeF thumbnailSize() const;
    ui::CollectionView* collectionView() const { return collectionView_; }
    ui::Button* cameraButton() const { return cameraButton_; }
    const std::shared_ptr<media::CachingImageManager>& imageManager() const {
        return imageManager_;
    }

    // Actions.
    void didTapWithCancelButton();
    void cameraTapped();
    /// Opens the capture screen for the picker's media type.
    void showCamera();
    /// A tap on the grid item at `indexPath`.
    void didSelectItem(const ui::IndexPath& indexPath);
    void processSelectedAsset();
    QString fileName(const media::MediaAsset& asset) const;
    /// Whether a file at `path` (none: nothing to check) may be used; shows the too-big alert
    /// when it may not.
    bool checkFileSize(const std::optional<QString>& path);
    /// The first frame of the video at `path`.
    static std::optional<ui::Image> previewImage(const std::optional<QString>& path);

    // The grid.
    int numberOfItems(ui::CollectionView* collectionView, int section) override;
    ui::CollectionViewCell* cellForItem(ui::CollectionView* collectionView,
                                        const ui::IndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItem(ui::CollectionView* collectionView,
                                      ui::CollectionViewLayout* layout,
                                      const ui::IndexPath& indexPath) override;

    void didCropToImage(ImageCropViewController& cropViewController, const ui::Image& image,
                        const QRect& cropRect, int angle) override;
    void videoEditorDidSaveEditedVideoToPath(VideoEditorController& editor,
                                             const QString& path) override;
    void videoEditorDidFailWithError(VideoEditorController& editor, const QString& error) override;
    void cameraDidTakePhoto(CameraCaptureViewController& camera, const ui::Image& photo) override;
    void cameraDidRecordVideo(CameraCaptureViewController& camera, const QString& path) override;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    struct Run;
    void fetchPhotos();
    void libraryDidChange();
    void resetCaching();
    void presentCropViewController(const ui::Image& image);
    void presentVideoEditor(const QString& path);
    void obtainVideoFile(const std::shared_ptr<Run>& run, const media::MediaAsset& asset,
                         const ui::Image& still);
    void exportVideoFile(const std::shared_ptr<Run>& run, const media::MediaAsset& asset,
                         const ui::Image& still);
    void stillReady(const std::shared_ptr<Run>& run, const ui::Image& image,
                    const std::optional<QString>& path);
    void fail(const std::shared_ptr<Run>& run, const QString& description);
    bool isCurrent(const std::shared_ptr<Run>& run) const { return run && run == run_; }
    void endRun();
    void showTooBigAlert();
    ui::ViewController* presentingScreen() const;
    void reportVideo(const std::optional<QString>& path, const std::optional<ui::Image>& preview,
                     const std::optional<QString>& name);

    const SessionCache* session_;
    std::weak_ptr<SubmissionPhotosViewControllerDelegate> delegate_;
    CropAspectRatioPreset cropAspectRatio_ = CropAspectRatioPreset::original;
    media::MediaType mediaType_ = media::MediaType::image;
    std::optional<QString> selectedMediaName_;
    std::shared_ptr<const Assets> photos_;
    std::optional<ui::IndexPath> selectedIndexPath_;
    std::shared_ptr<media::CachingImageManager> imageManager_;
    std::shared_ptr<ui::CollectionViewFlowLayout> layout_;
    QPointer<ui::CollectionView> collectionView_;
    QPointer<ui::Button> cameraButton_;
    std::shared_ptr<Run> run_;
    bool observing_ = false;
};

} // namespace ferrolin
