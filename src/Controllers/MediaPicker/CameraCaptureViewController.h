// The capture screen: the camera's picture on black, Cancel, and a shutter that takes a photo
// or, for movies, starts and stops a recording (with its running time shown). It opens the
// camera when it loads and closes it when it goes; a movie goes to a temporary file that
// Cancel, a failure or the screen going away removes unless the delegate has been handed it.
// A finished movie is first shown in the camera's own trim view, over the closed camera: "Use
// Video" hands the delegate the kept part (the movie itself when all of it is kept), "Retake"
// drops the movie and opens the camera again.
#pragma once

#include "Controllers/MediaPicker/CameraCaptureViewControllerDelegate.h"
#include "Controllers/MediaPicker/VideoEditorControllerDelegate.h"
#include "platform/media/CameraCapture.h"
#include "platform/media/MediaAsset.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

namespace ferrolin {

class CameraCaptureViewController : public ui::ViewController,
                                    public media::CameraCaptureClient,
                                    public VideoEditorControllerDelegate {
    Q_OBJECT
public:
    explicit CameraCaptureViewController(media::MediaType mediaType);
    ~CameraCaptureViewController() override;

    void setDelegate(std::weak_ptr<CameraCaptureViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    media::MediaType mediaType() const { return mediaType_; }
    bool isRecording() const { return recording_; }
    /// Whether the camera has shown a picture yet.
    bool hasPicture() const { return hasPicture_; }
    /// The movie file of the recording under way or last made; empty before one.
    const QString& recordingPath() const { return recordingPath_; }
    ui::Button* shutterButton() const { return shutterButton_; }
    ui::Button* cancelButton() const { return cancelButton_; }
    ui::ImageView* viewfinder() const { return viewfinder_; }
    /// The recording's running time, "m:ss" (movies only).
    ui::Label* elapsedLabel() const { return elapsedLabel_; }

    void shutterTapped();
    void cancelTapped();

    void viewfinderFrame(const QImage& frame) override;
    void photoTaken(const QImage& photo) override;
    void recordingFinished(const QString& path) override;
    void captureFailed(const QString& reason) override;

    void videoEditorDidSaveEditedVideoToPath(VideoEditorController& editor,
                                             const QString& path) override;
    void videoEditorDidFailWithError(VideoEditorController& editor, const QString& error) override;
    /// "Retake".
    void videoEditorDidCancel(VideoEditorController& editor) override;

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;
    void viewDidAppear(bool animated) override;

private:
    /// Opens the camera and starts its picture.
    void openCamera();
    /// Shows the finished movie in the trim view.
    void review(const QString& path);
    /// Drops the movie under review and opens the camera again once `editor` has gone.
    void retake(VideoEditorController& editor, const std::function<void()>& closed = {});
    void updateShutter();
    void updateElapsed();
    /// Closes the camera and removes a movie nobody was handed.
    void closeCamera();
    void leaveAfterFailure();

    media::MediaType mediaType_;
    std::weak_ptr<CameraCaptureViewControllerDelegate> delegate_;
    std::unique_ptr<media::CameraCapture> capture_;
    /// How many captures the screen has opened; tells a capture from the one after it.
    int captureCount_ = 0;
    bool hasPicture_ = false;
    bool recording_ = false;
    bool busy_ = false;
    bool failed_ = false;
    QString recordingPath_;
    /// The movie shown in the trim view, the camera's own until it is handed over.
    QString reviewedPath_;
    QElapsedTimer recordingClock_;
    QTimer elapsedTimer_;
    QPointer<ui::ImageView> viewfinder_;
    QPointer<ui::Button> shutterButton_;
    QPointer<ui::Button> cancelButton_;
    QPointer<ui::Label> elapsedLabel_;
};

} // namespace ferrolin
