/*
 * Shows the library's pictures or videos in a grid and carries the chosen item to the delegate. A
 * tap starts a Run: a still is loaded on a background queue, a video also gets a readable file,
 * and the result opens the crop view or the video editor. A camera photo joins at the crop view,
 * while a recorded video goes straight to the size check and the report. run_ marks the current
 * run, and the asynchronous steps check against it so that late results are dropped. The delegate
 * hears of results from dismissal completions, once the picker has closed.
 */
#include "Controllers/MediaPicker/SubmissionPhotosViewController.h"

#include "Controllers/MediaPicker/CameraCaptureViewController.h"
#include "Controllers/MediaPicker/ImageCropViewController.h"
#include "Controllers/MediaPicker/MediaAccessPermissionsController.h"
#include "Controllers/MediaPicker/PhotoSelectionGridView.h"
#include "Controllers/MediaPicker/VideoEditorController.h"
#include "Controllers/MediaPicker/ZRPhotoSelectionCell.h"
#include "Extensions/AppLog.h"
#include "Extensions/BoundToContext.h"
#include "Extensions/CollectionViewReusableView.h"
#include "Extensions/Localizable.h"
#include "Extensions/MediaUtilities.h"
#include "Extensions/V350.h"
#include "Lib/ZRAnalytics.h"
#include "Views/ZRAAPLImagePreheater.h"
#include "Views/ZRSpinner.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/media/Camera.h"
#include "platform/media/MediaLibrary.h"
#include "platform/media/VideoExportSession.h"
#include "platform/media/VideoStills.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Font.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace ferrolin {

namespace {

// Taken from the top of the grid only while the camera button is shown.
constexpr double cameraBarHeight = 44;

/// What the member reads of a failed export: the encoder's reason, or the platform's text for
/// an error without a message of its own.
QString describe(const std::exception_ptr& error) {
    // The encoder's failure is tried first because it carries a readable reason. An error that is
    // of neither type is reported with the code of compressingFailed.
    if (const auto failure = async::errorAs<VideoExportFailure>(error))
        return failure->reason;
    const int code = int(async::errorAs<MediaUtilitiesError>(error).value_or(
        MediaUtilitiesError::compressingFailed));
    return QStringLiteral("The operation couldn\u2019t be completed. "
                          "(ferrolin.MediaUtilitiesError error %1.)")
        .arg(code);
}

// Shared by the cell requests and the preheater, so that both name exactly the same pixel size.
// Halves round away from zero: 93.5 becomes 94.
QSize pixelSize(const QSizeF& points) {
    return QSize(int(std::lround(points.width())), int(std::lround(points.height())));
}

} // namespace

/// One run on a tapped item. Ending it (a newer tap, the editor's end, a failure, the picker
/// going away) stops its export and removes its temporary file.
struct SubmissionPhotosViewController::Run {
    // Chosen for every run, although only an exported video is written there. When nothing was
    // written, the removal in the destructor simply fails without effect.
    QString exportPath;
    // Passed by address to compressVideo; null as long as no export has been started, which the
    // destructor checks.
    std::shared_ptr<media::VideoExportSession> exporting;
    // The spinner is one shared instance, so a run records whether it was the one to show it; a
    // run that did not must leave it alone.
    bool showsSpinner = false;

    Run()
        : exportPath(MediaUtilities::newVideoCopyPath(
              MediaUtilities::Constants::exportedVideoPrefix, QStringLiteral(".mov"))) {}
    ~Run() {
        if (exporting)
            exporting->cancelExport();
        if (showsSpinner)
            ZRSpinner::sharedInstance().dismiss();
        // Comes after the cancel, so that the file is not taken away from an export still told to
        // go on.
        QFile::remove(exportPath);
    }
};

QString SubmissionPhotosViewController::Constants::newImageName() {
    // Looked up at the first call and kept for as long as the program runs.
    static const QString name = V350::photoPickerNewImage();
    return name;
}

QString SubmissionPhotosViewController::Constants::newVideoName() {
    static const QString name = V350::photoPickerNewVideo();
    return name;
}

SubmissionPhotosViewController::SubmissionPhotosViewController(const SessionCache* session)
    : session_(session), imageManager_(std::make_shared<media::CachingImageManager>()) {
    auto cancel = std::make_shared<ui::BarButtonItem>(Localizable::genericAlertCancel(),
                                                      ui::BarButtonItem::Style::Plain,
                                                      [this] { didTapWithCancelButton(); });
    cancel->setRespondsToEscape(true);
    navigationItem().setLeftBarButtonItem(cancel);
}

SubmissionPhotosViewController::~SubmissionPhotosViewController() {
    // Covers a picker destroyed while still observing; after viewWillDisappear the flag is false
    // and nothing is unregistered twice. Qt drops the signal connection itself when the receiver
    // is destroyed.
    if (observing_)
        media::MediaLibrary::shared().unregisterChangeObserver();
}

QString SubmissionPhotosViewController::localizedDescription(PhotosError error) {
    return QStringLiteral("The operation couldn\u2019t be completed. "
                          "(ferrolin.SubmissionPhotosViewController.PhotosError error %1.)")
        .arg(int(error));
}

QSizeF SubmissionPhotosViewController::thumbnailSize() const {
    // Takes the spacing off the screen's width and divides the rest among the columns. The spacing
    // count has to include the insets at both sides, or a row would not fit. With three columns
    // and four spacings of 2, for instance, a screen 806 wide would give (806 - 8) / 3 = 266.
    const double side = (ui::Screen::current().size.width() -
                         Constants::gridSpacing * Constants::gridSpacingCount) /
                        Constants::gridColumns;
    return QSizeF(side, side);
}

// Building the screen -------------------------------------------------------------------------

void SubmissionPhotosViewController::loadView() {
    setView(new ui::View(QRectF(QPointF(), ui::Screen::current().size)));
    view()->setBackgroundColor(ui::Color::whiteColor());
    layout_ = std::make_shared<ui::CollectionViewFlowLayout>();
    layout_->setMinimumInteritemSpacing(Constants::gridSpacing);
    layout_->setMinimumLineSpacing(Constants::gridSpacing);
    // A short last row stands under the columns above it.
    layout_->setPacksLastLine(true);
    layout_->setSectionInset(ui::EdgeInsets{Constants::gridSpacing, Constants::gridSpacing,
                                            Constants::gridSpacing, Constants::gridSpacing});
    // Needs the finished view for its bounds and the layout for its cells; viewDidLayoutSubviews
    // sets the final frame.
    collectionView_ = new PhotoSelectionGridView(view()->bounds(), layout_);
    collectionView_->setBackgroundColor(ui::Color::whiteColor());
    cameraButton_ = new ui::Button();
    cameraButton_->setTitleColor(ui::Color::white(0.45));
    cameraButton_->titleLabel()->setFont(ui::Font::system(15, ui::Font::Weight::Medium));
    cameraButton_->setImageTitleSpacing(6);
    cameraButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { cameraTapped(); });
    view()->addSubview(collectionView_);
    view()->addSubview(cameraButton_);
}

void SubmissionPhotosViewController::viewDidLoad() {
    // The media type has to be settled before the view loads, because the button's icon, the
    // default name and the fetch below are chosen by it here.
    const bool images = mediaType_ == media::MediaType::image;
    // A default until an item is tapped; cancelling without a choice reports this name.
    selectedMediaName_ = images ? Constants::newImageName() : Constants::newVideoName();
    cameraButton_->setTitle(V350::submissionCameraTitle());
    const ui::Image icon =
        ui::Image::named(images ? QStringLiteral("Camera") : QStringLiteral("videoTiny"));
    cameraButton_->setImage(icon.tinted(ui::Color(182 / 255.0, 182 / 255.0, 182 / 255.0)));
    // Without a camera the action is not offered at all.
    cameraButton_->setHidden(!media::Camera::isAvailable());

    // Works only when a shared pointer already owns the picker, which is not yet so in the
    // constructor.
    const auto self = std::static_pointer_cast<SubmissionPhotosViewController>(shared_from_this());
    registerCell<ZRPhotoSelectionCell>(*collectionView_);
    collectionView_->setDataSource(self);
    collectionView_->setDelegate(self);
    // Selection is driven by this recognizer on the grid as a whole. A tap in the gaps between
    // cells finds no index path and is ignored.
    auto tap = std::make_shared<ui::TapGestureRecognizer>([this](ui::GestureRecognizer& gesture) {
        if (const auto indexPath =
                collectionView_->indexPathForItem(gesture.location(collectionView_)))
            didSelectItem(*indexPath);
    });
    collectionView_->addGestureRecognizer(tap);

    // The fetch goes first, since resetCaching builds its preheater from photos_.
    fetchPhotos();
    resetCaching();
}

void SubmissionPhotosViewController::viewDidLayoutSubviews() {
    const QRectF bounds = view()->bounds();
    // When the button is hidden the grid starts at 0 and takes the whole height; otherwise it
    // starts at 44.
    const double top = cameraButton_->isHidden() ? 0 : cameraBarHeight;
    cameraButton_->setFrame(QRectF(8, 0, 140, cameraBarHeight));
    collectionView_->setFrame(QRectF(0, top, bounds.width(), bounds.height() - top));
}

void SubmissionPhotosViewController::viewDidAppear(bool) {
    // The screen can appear again after one above it has closed; the flag keeps each registration
    // matched by one unregistration.
    if (!observing_) {
        media::MediaLibrary& library = media::MediaLibrary::shared();
        library.registerChangeObserver();
        connect(&library, &media::MediaLibrary::libraryDidChange, this,
                &SubmissionPhotosViewController::libraryDidChange, Qt::UniqueConnection);
        observing_ = true;
    }
    // Made anew for each use, because a preheater is built for one list of photos and one
    // thumbnail size, and photos_ is replaced on every fetch.
    ZRAAPLImagePreheater(imageManager_, photos_, pixelSize(thumbnailSize()))
        .updateCachedAssetsInController(this, collectionView_);
}

void SubmissionPhotosViewController::viewWillDisappear(bool) {
    if (!observing_)
        return;
    media::MediaLibrary& library = media::MediaLibrary::shared();
    disconnect(&library, &media::MediaLibrary::libraryDidChange, this,
               &SubmissionPhotosViewController::libraryDidChange);
    library.unregisterChangeObserver();
    // Lets the next viewDidAppear register again and keeps the destructor from unregistering a
    // second time.
    observing_ = false;
}

void SubmissionPhotosViewController::fetchPhotos() {
    // Replaces the list instead of changing it, so anyone still holding the earlier pointer keeps
    // a list that does not shift under them.
    photos_ = std::make_shared<const Assets>(media::MediaLibrary::shared().fetchAssets(mediaType_));
}

void SubmissionPhotosViewController::resetCaching() {
    ZRAAPLImagePreheater(imageManager_, photos_, pixelSize(thumbnailSize())).resetCachedAssets();
}

void SubmissionPhotosViewController::libraryDidChange() {
    // Every change shows: new pictures appear and removed ones go while the grid is open.
    fetchPhotos();
    // Drops a selection that now lies past the end: with nine photos left, item 9 goes and item 8
    // stays. The refetch has to come first for the count to be the new one.
    if (selectedIndexPath_ && size_t(selectedIndexPath_->item) >= photos_->size())
        selectedIndexPath_.reset();
    // The grid goes with the screen's views, which may go before the screen stops observing.
    if (collectionView_)
        collectionView_->reloadData();
    resetCaching();
}

// The grid ------------------------------------------------------------------------------------

int SubmissionPhotosViewController::numberOfItems(ui::CollectionView*, int) {
    // The grid may ask before anything has been fetched, and then has no items.
    return photos_ ? int(photos_->size()) : 0;
}

std::optional<QSizeF> SubmissionPhotosViewController::sizeForItem(ui::CollectionView*,
                                                                  ui::CollectionViewLayout*,
                                                                  const ui::IndexPath&) {
    return thumbnailSize();
}

ui::CollectionViewCell*
SubmissionPhotosViewController::cellForItem(ui::CollectionView* grid,
                                            const ui::IndexPath& indexPath) {
    auto* cell = dequeueReusableCellWithType<ZRPhotoSelectionCell>(*grid, indexPath);
    // A copy, because the image callback below uses the asset later, when a library change may
    // already have replaced photos_.
    const media::MediaAsset asset = (*photos_)[size_t(indexPath.item)];
    // Set before the image is requested, since the callback compares against it.
    cell->setRepresentedAssetIdentifier(asset.localIdentifier);
    // The picker, not the cell, remembers the selection. Cells are reused while scrolling, so the
    // state is set both ways here, or a reused cell would keep the frame of its former item.
    cell->setSelected(selectedIndexPath_ && *selectedIndexPath_ == indexPath);
    cell->updateSelection();
    QPointer<ZRPhotoSelectionCell> guarded = cell;
    imageManager_->requestImage(
        asset, pixelSize(thumbnailSize()), media::ImageContentMode::aspectFill, cell,
        [guarded, asset](const QImage& image) {
            // While the image loads, the cell may have been destroyed or given to another asset;
            // the identifier then differs and the late image is dropped. A null image leaves the
            // cell as it is.
            if (image.isNull() || !guarded ||
                guarded->representedAssetIdentifier() != asset.localIdentifier)
                return;
            guarded->photoImageView()->setContentMode(ui::ContentMode::ScaleAspectFill);
            // The duration goes along with the picture, so one call sets up the cell for a still
            // or a video.
            guarded->configure(ui::Image(image), asset.duration);
        });
    return cell;
}

void SubmissionPhotosViewController::didSelectItem(const ui::IndexPath& indexPath) {
    // The cast also gives null when the grid has no cell for this path, and the tap then changes
    // nothing.
    auto* cell = qobject_cast<ZRPhotoSelectionCell*>(collectionView_->cellForItem(indexPath));
    if (!cell)
        return;
    // Only cells on screen need clearing by hand; the others get their state from
    // selectedIndexPath_ in cellForItem when they come into view.
    for (ui::CollectionViewCell* visible : collectionView_->visibleCells())
        if (auto* other = qobject_cast<ZRPhotoSelectionCell*>(visible);
            other && other != cell && other->isSelected()) {
            other->setSelected(false);
            other->updateSelection();
        }
    // Set before processSelectedAsset, which takes the item from here. Tapping the selected item
    // again is not filtered out and starts a new run.
    selectedIndexPath_ = indexPath;
    cell->setSelected(true);
    cell->updateSelection();
    processSelectedAsset();
    ZRAnalytics::shared()->track(mediaType_ == media::MediaType::image
                                     ? QStringLiteral("Submit:AddPhoto:SelectPhoto:tap")
                                     : QStringLiteral("Submit:AddVideo:SelectVideo:tap"));
}

// Working on a picked item --------------------------------------------------------------------

QString SubmissionPhotosViewController::fileName(const media::MediaAsset& asset) const {
    const QString name = asset.fileName();
    // An asset with no file name of its own is reported under the general name for new media.
    if (!name.isEmpty())
        return name;
    return mediaType_ == media::MediaType::image ? Constants::newImageName()
                                                 : Constants::newVideoName();
}

void SubmissionPhotosViewController::processSelectedAsset() {
    // The index is checked against the current list, which a library change may have shortened
    // since it was stored.
    if (!selectedIndexPath_ || !photos_ || size_t(selectedIndexPath_->item) >= photos_->size())
        return;
    const media::MediaAsset asset = (*photos_)[size_t(selectedIndexPath_->item)];
    selectedMediaName_ = fileName(asset);
    // A newer tap ends the older run: its results are dropped from here on.
    run_ = std::make_shared<Run>();
    // The callbacks carry this copy and compare it with run_, which may have been replaced or
    // cleared by the time they run.
    const std::shared_ptr<Run> run = run_;
    // Loading can outlast the picker, so the callbacks hold it weakly and do not keep it alive.
    QPointer<SubmissionPhotosViewController> self = this;
    const QSize side{int(Constants::fullImageSide), int(Constants::fullImageSide)};
    // Reading and decoding stay off the main thread. The lambda uses only its copies there and
    // touches the picker again after returning to the main queue.
    foundation::DispatchQueue::global().async([self, run, asset, side] {
        const QImage image =
            media::CachingImageManager::loadImage(asset, side, media::ImageContentMode::aspectFit);
        foundation::DispatchQueue::main().async([self, run, asset, image] {
            // The picker's existence is tested first, as isCurrent is called on it. Either failure
            // drops the image silently, since a newer run or none is in charge.
            if (!self || !self->isCurrent(run))
                return;
            if (image.isNull())
                self->fail(run, localizedDescription(PhotosError::cantGetImage));
            else if (asset.mediaType == media::MediaType::video)
                self->obtainVideoFile(run, asset, ui::Image(image));
            else
                self->stillReady(run, ui::Image(image), std::nullopt);
        });
    });
}

void SubmissionPhotosViewController::obtainVideoFile(const std::shared_ptr<Run>& run,
                                                     const media::MediaAsset& asset,
                                                     const ui::Image& still) {
    // The library's own file serves as it is; one that cannot be opened is exported instead.
    const QFileInfo file(asset.localIdentifier);
    // The asset's identifier doubles as the path of its file. Both checks are needed: a path that
    // exists but is a folder or cannot be read goes to the export.
    if (file.isFile() && file.isReadable())
        stillReady(run, still, asset.localIdentifier);
    else
        exportVideoFile(run, asset, still);
}

void SubmissionPhotosViewController::exportVideoFile(const std::shared_ptr<Run>& run,
                                                     const media::MediaAsset& asset,
                                                     const ui::Image& still) {
    ZRSpinner::sharedInstance().show();
    // Set together with showing the spinner, so that a run dropped before its export reports still
    // takes the spinner down in its destructor.
    run->showsSpinner = true;
    QPointer<SubmissionPhotosViewController> self = this;
    // The flag is cleared first, so the run's destructor does not dismiss the shared spinner again
    // later, when it may belong to a newer run.
    const auto ended = [run] {
        run->showsSpinner = false;
        ZRSpinner::sharedInstance().dismiss();
    };
    // A run a newer tap ended cancels its export, which ends the chain without a report.
    MediaUtilities::compressVideo(QUrl::fromLocalFile(asset.localIdentifier),
                                  QUrl::fromLocalFile(run->exportPath),
                                  MediaUtilities::defaultPreset, &run->exporting)
        .done([self, run, still, ended](const QUrl& exported) {
            // An outdated run returns without calling ended; its spinner is left to the
            // destructor.
            if (!self || !self->isCurrent(run))
                return;
            // Takes the spinner away before the editor is presented.
            ended();
            self->stillReady(run, still, exported.toLocalFile());
        })
        .catchError([self, run, ended](const std::exception_ptr& error) {
            if (!self || !self->isCurrent(run))
                return;
            ended();
            self->fail(run, describe(error));
        });
}

void SubmissionPhotosViewController::stillReady(const std::shared_ptr<Run>& run,
                                                const ui::Image& image,
                                                const std::optional<QString>& path) {
    // Checked here as well, so that no caller can open a screen for a run that is over.
    if (!isCurrent(run))
        return;
    // The picker's media type decides, not the asset's. For video the still only proves that the
    // asset could be read; the editor works from the path, and without one nothing is presented.
    if (mediaType_ == media::MediaType::image)
        presentCropViewController(image);
    else if (path)
        presentVideoEditor(*path);
}

void SubmissionPhotosViewController::fail(const std::shared_ptr<Run>& run,
                                          const QString& description) {
    if (!isCurrent(run))
        return;
    // Closes the whole picker, and the alert follows once it has gone. The lambda holds only the
    // text, so it does not matter whether the picker still exists by then.
    dismiss(true, [description] {
        ZRStatusAlertController::shared().showFloatingAlert(description, 4.0);
    });
    endRun();
}

void SubmissionPhotosViewController::endRun() {
    // Gives up the picker's own reference, after which pending callbacks find their run no longer
    // current. The cleanup in Run's destructor happens when the last of them lets go of it.
    run_.reset();
}

void SubmissionPhotosViewController::presentCropViewController(const ui::Image& image) {
    auto crop = std::make_shared<ImageCropViewController>(image);
    // The crop view keeps its delegate weakly, so the two controllers do not hold each other
    // alive.
    crop->setDelegate(std::static_pointer_cast<SubmissionPhotosViewController>(shared_from_this()));
    // Replaces the box the constructor made for the original ratio; this works before the crop
    // view has loaded its views.
    crop->setAspectRatioPreset(cropAspectRatio_);
    crop->setAspectRatioLockEnabled(false);
    crop->setRotateButtonsHidden(true);
    present(crop, true);
}

void SubmissionPhotosViewController::presentVideoEditor(const QString& path) {
    auto editor = std::make_shared<VideoEditorController>(path);
    editor->setDelegate(
        std::static_pointer_cast<SubmissionPhotosViewController>(shared_from_this()));
    present(editor, true);
}

ui::ViewController* SubmissionPhotosViewController::presentingScreen() const {
    const ui::ViewController* root = this;
    // A picker inside a container is presented through the outermost one, so the climb has to end
    // there before asking who presented it. The result is null when nobody did.
    while (root->parentViewController())
        root = root->parentViewController();
    return root->presentingViewController();
}

void SubmissionPhotosViewController::didCropToImage(ImageCropViewController&,
                                                    const ui::Image& image, const QRect&, int) {
    endRun();
    // The report hangs on this dismissal: with no presenting screen, nothing is closed and the
    // delegate is not called.
    if (ui::ViewController* presenting = presentingScreen()) {
        QPointer<SubmissionPhotosViewController> self = this;
        const auto delegate = delegate_;
        // Copied now so that the completion reports the name as it stood when the crop was
        // confirmed.
        const std::optional<QString> name = selectedMediaName_;
        // Closing the picker's presentation closes the crop view over it too.
        presenting->dismiss(true, [self, delegate, image, name] {
            // Both must still exist: the delegate to take the call, and the picker because it is
            // passed by reference.
            if (const auto owner = delegate.lock(); owner && self)
                owner->didSelectPhoto(image, name, *self);
        });
    }
    ZRAnalytics::shared()->track(QStringLiteral("Submit:Crop:Done:tap"));
}

void SubmissionPhotosViewController::videoEditorDidSaveEditedVideoToPath(
    VideoEditorController& editor, const QString& path) {
    // Read before any screen closes, because the file may be removed in the completion below.
    const std::optional<ui::Image> preview = previewImage(path);
    QPointer<SubmissionPhotosViewController> self = this;
    // The editor goes first: the size alert is presented by the picker, which has to be the top
    // screen by then. A refused video therefore leaves the member in the grid to choose again.
    editor.dismiss(true, [self, path, preview] {
        if (!self || !self->checkFileSize(path)) {
            // Refused or nobody left to take it: the trimmed copy goes.
            QFile::remove(path);
            return;
        }
        const std::optional<QString> name = self->selectedMediaName_;
        self->dismiss(true, [self, path, preview, name] {
            if (self)
                self->reportVideo(path, preview, name);
        });
    });
    // The trimmed file is the editor's own; the run's export is no longer needed.
    endRun();
}

void SubmissionPhotosViewController::videoEditorDidFailWithError(VideoEditorController& editor,
                                                                 const QString& error) {
    // Closes only the editor, unlike fail, so the picker stays open for another choice.
    editor.dismiss(true,
                   [error] { ZRStatusAlertController::shared().showFloatingAlert(error, 4.0); });
    endRun();
}

void SubmissionPhotosViewController::reportVideo(const std::optional<QString>& path,
                                                 const std::optional<ui::Image>& preview,
                                                 const std::optional<QString>& name) {
    const auto delegate = delegate_.lock();
    // A delegate that takes no videos is not called at all, not even for a cancel.
    if (!delegate || !delegate->takesVideos())
        return;
    // An absent path stays absent instead of becoming an empty URL, so a cancel can be told from a
    // file.
    delegate->didSelectVideo(path ? std::optional<QUrl>(QUrl::fromLocalFile(*path)) : std::nullopt,
                             preview, name, *this);
}

std::optional<ui::Image>
SubmissionPhotosViewController::previewImage(const std::optional<QString>& path) {
    if (!path)
        return std::nullopt;
    const QImage frame = media::VideoStills::read(*path, int(Constants::fullImageSide)).frame;
    // A file that yields no frame gives no preview; the video itself is still reported.
    return frame.isNull() ? std::nullopt : std::optional<ui::Image>(ui::Image(frame));
}

bool SubmissionPhotosViewController::checkFileSize(const std::optional<QString>& path) {
    if (!path)
        return true;
    // A size that cannot be read counts as 0.
    if (MediaUtilities::getFileSize(QUrl::fromLocalFile(*path)) < Constants::maxFileSize)
        return true;
    // A file of exactly maxFileSize is refused too, as the comparison is strict. The alert appears
    // on the picker, so callers close the screen above it before checking.
    showTooBigAlert();
    return false;
}

void SubmissionPhotosViewController::showTooBigAlert() {
    auto alert = std::make_shared<ui::AlertController>(V350::photoPickerTooBigFile(), QString(),
                                                       ui::AlertController::Style::Alert);
    alert->addAction(std::make_shared<ui::AlertAction>(Localizable::genericAlertOk(),
                                                       ui::AlertAction::Style::Cancel));
    present(alert, true);
}

// Leaving -------------------------------------------------------------------------------------

void SubmissionPhotosViewController::didTapWithCancelButton() {
    // Ended before the dismissal starts, so that a load finishing meanwhile does not open a crop
    // view or an editor on a closing picker.
    endRun();
    QPointer<SubmissionPhotosViewController> self = this;
    // The delegate, name and media type are taken now, and the completion reports from these
    // copies.
    const auto delegate = delegate_;
    const std::optional<QString> name = selectedMediaName_;
    const bool images = mediaType_ == media::MediaType::image;
    dismiss(true, [self, delegate, name, images] {
        const auto owner = delegate.lock();
        if (!owner || !self)
            return;
        // A cancel uses the same calls as a choice, but without an image or, for video, without a
        // path and preview.
        if (images)
            owner->didSelectPhoto(std::nullopt, name, *self);
        else
            self->reportVideo(std::nullopt, std::nullopt, name);
    });
}

void SubmissionPhotosViewController::cameraTapped() {
    MediaAccessPermissionsController::checkPermission(
        MediaSource::camera, this,
        [this] {
            // Runs only once access is granted, so a refused or closed card leaves the selection
            // as it was.
            showCamera();
            selectedIndexPath_.reset();
        },
        session_);
    // Records the tap itself, whatever the permission check leads to.
    ZRAnalytics::shared()->track(mediaType_ == media::MediaType::image
                                     ? QStringLiteral("Submit:AddPhoto:SelectCamera:tap")
                                     : QStringLiteral("Submit:AddVideo:SelectVideoCamera:tap"));
}

void SubmissionPhotosViewController::showCamera() {
    auto camera = std::make_shared<CameraCaptureViewController>(mediaType_);
    camera->setDelegate(
        std::static_pointer_cast<SubmissionPhotosViewController>(shared_from_this()));
    present(camera, true);
}

void SubmissionPhotosViewController::cameraDidTakePhoto(CameraCaptureViewController& camera,
                                                        const ui::Image& photo) {
    // The photo is kept in the library on its own; the crop does not wait for it.
    const QImage picture = photo.toQImage();
    // Works on its own copy of the picture, so neither the camera nor the picker has to outlive
    // the save.
    foundation::DispatchQueue::global().async([picture] {
        QString error;
        // An empty result means that saving failed, with the reason in error; it is logged and the
        // member's flow goes on.
        if (media::MediaLibrary::shared().savePhoto(picture, &error).isEmpty())
            qCWarning(appLog) << "Photo saving failed with" << error;
    });
    QPointer<SubmissionPhotosViewController> self = this;
    // The crop view is presented by the picker, so the camera has to be gone first.
    camera.dismiss(true, [self, photo] {
        if (self)
            self->presentCropViewController(photo);
    });
}

void SubmissionPhotosViewController::cameraDidRecordVideo(CameraCaptureViewController& camera,
                                                          const QString& path) {
    // Decides only about the library copy: a recording in another format is still checked for size
    // and handed to the delegate.
    if (media::MediaLibrary::isCompatibleVideo(path)) {
        foundation::DispatchQueue::global().async([path] {
            QString error;
            if (media::MediaLibrary::shared().saveVideo(path, &error).isEmpty())
                foundation::Console::printLine(u"Video saving failed with "_qs + error);
        });
    } else {
        foundation::Console::printLine(u"Video format is incompatible for saving"_qs);
    }
    QPointer<SubmissionPhotosViewController> self = this;
    // As with the editor, the screen above closes before the size check, which may present its
    // alert on the picker.
    camera.dismiss(true, [self, path] {
        if (!self)
            return;
        if (!self->checkFileSize(path)) {
            // Refused: nobody takes the recording, so it goes (its library copy stays).
            QFile::remove(path);
            return;
        }
        // The recording's own file name is not shown; only its ending is kept, so clip.mov is
        // reported as the general video name followed by .mov.
        const QString name =
            Constants::newVideoName() + QLatin1Char('.') + QFileInfo(path).suffix();
        // There is no trimming step for a recording: the picker closes and the file is reported as
        // recorded, with the preview read at that point.
        self->dismiss(true, [self, path, name] {
            if (self)
                self->reportVideo(path, previewImage(path), name);
        });
    });
}

} // namespace ferrolin
