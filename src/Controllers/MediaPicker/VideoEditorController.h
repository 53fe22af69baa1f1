// The trim editor: the clip's first frame, its length and the range bar, Cancel and Save.
// Save exports the kept part at 1280 x 720 into a file of its own in the temporary folder
// (each editor its own name, so no other run overwrites it) and hands the path to the
// delegate; a failed export reports its reason. Cancel stops an export under way and tells the
// delegate, which by default closes the editor. The camera's review of its own movie names the
// buttons its way and takes an untrimmed movie back as it is, with no export.
#pragma once

#include "Controllers/MediaPicker/TrimRangeView.h"
#include "Controllers/MediaPicker/VideoEditorControllerDelegate.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

#include <memory>

namespace media {
class VideoExportSession;
}

namespace ferrolin {

class VideoEditorController : public ui::ViewController {
    Q_OBJECT
public:
    explicit VideoEditorController(QString videoPath);
    ~VideoEditorController() override;

    const QString& videoPath() const { return videoPath_; }
    void setDelegate(std::weak_ptr<VideoEditorControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    /// The export preset of Save; the desktop's editor has the 1280 x 720 one only.
    QString videoQuality() const;
    /// The titles of the cancel and save buttons, before the view loads.
    void setButtonTitles(QString cancel, QString save) {
        cancelTitle_ = std::move(cancel);
        saveTitle_ = std::move(save);
    }
    /// Whether Save with the whole clip kept hands back the file itself instead of an export.
    void setKeepsUntrimmedFile(bool keeps) { keepsUntrimmedFile_ = keeps; }

    TrimRangeView* rangeView() const { return rangeView_; }
    ui::Button* saveButton() const { return saveButton_; }
    ui::Button* cancelButton() const { return cancelButton_; }
    ui::ImageView* previewView() const { return previewView_; }
    ui::Label* rangeLabel() const { return rangeLabel_; }
    /// Whether the clip's length and frame have been read.
    bool isLoaded() const { return loaded_; }

    void saveTapped();
    void cancelTapped();

    void loadView() override;
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    void stillRead(double duration, const QImage& frame);
    void rangeChanged();
    /// Shows the frame at `seconds` once it is read; while a read is under way only the last
    /// moment asked for is read next.
    void showFrameAt(double seconds);
    void updateRangeLabel();
    void exportEnded();

    QString videoPath_;
    QString outputPath_;
    QString cancelTitle_;
    QString saveTitle_;
    bool keepsUntrimmedFile_ = false;
    bool handedBack_ = false;
    std::weak_ptr<VideoEditorControllerDelegate> delegate_;
    std::shared_ptr<media::VideoExportSession> session_;
    bool loaded_ = false;
    double shownStart_ = 0;      // the range's start when the preview last followed it
    double wantedFrameTime_ = 0; // the moment the preview is to show
    bool readingFrame_ = false;
    QPointer<ui::ImageView> previewView_;
    QPointer<TrimRangeView> rangeView_;
    QPointer<ui::Label> rangeLabel_;
    QPointer<ui::Button> saveButton_;
    QPointer<ui::Button> cancelButton_;
    QPointer<ui::ActivityIndicatorView> activity_;
};

} // namespace ferrolin
