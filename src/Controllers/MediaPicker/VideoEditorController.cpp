/*
 * Lets the user cut a clip to a range and reports the outcome to a weakly held delegate. Loading
 * the view starts a background read of the clip, and Save stays disabled until that read has
 * succeeded. From then on the range bar drives the label and the preview, whose frames are read
 * one at a time. Save either hands back the source path or starts an export, and a set session_
 * marks an export under way. Background work captures a copy of the path and a QPointer, so a
 * result that comes after the editor is gone is dropped.
 */
#include "Controllers/MediaPicker/VideoEditorController.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/Localizable.h"
#include "Extensions/MediaUtilities.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/media/VideoExportSession.h"
#include "platform/media/VideoStills.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

#include <algorithm>
#include <cmath>

namespace ferrolin {

namespace {

constexpr int previewSide = 720;

/// "m:ss.d", the tenths the range bar moves in.
QString clockText(double seconds) {
    // Rounding once to whole tenths, before splitting, lets the carry reach the minutes: 59.96 s
    // becomes 600 tenths and reads 1:00.0, not 0:60.0. There is no hours field, so an hour reads
    // 60:00.0.
    const auto tenths = qint64(std::lround(seconds * 10));
    return QStringLiteral("%1:%2.%3")
        .arg(tenths / 600)
        .arg((tenths / 10) % 60, 2, 10, QLatin1Char('0'))
        .arg(tenths % 10);
}

ui::Button* editorButton(const QString& title, bool emphasised) {
    auto* button = new ui::Button();
    button->setTitle(title);
    button->setTitleColor(emphasised ? ui::Color::rgb255(255, 204, 0) : ui::Color::whiteColor());
    button->setTitleColor(ui::Color::white(0.4), ui::ControlState::Disabled);
    button->titleLabel()->setFont(
        ui::Font::system(17, emphasised ? ui::Font::Weight::Semibold : ui::Font::Weight::Regular));
    return button;
}

} // namespace

// The editor does not close itself once a delegate has been told, so an override that wants it
// gone has to dismiss it.
void VideoEditorControllerDelegate::videoEditorDidCancel(VideoEditorController& editor) {
    editor.dismiss(true);
}

VideoEditorController::VideoEditorController(QString videoPath)
    : videoPath_(std::move(videoPath)),
      outputPath_(MediaUtilities::newVideoCopyPath(MediaUtilities::Constants::trimmedVideoPrefix,
                                                   QStringLiteral(".mp4"))),
      cancelTitle_(Localizable::genericAlertCancel()), saveTitle_(QStringLiteral("Save")) {}

// The session is shared, so dropping this pointer need not end the export; the explicit cancel
// does.
VideoEditorController::~VideoEditorController() {
    if (session_)
        session_->cancelExport();
}

QString VideoEditorController::videoQuality() const {
    return QString::fromLatin1(media::VideoExportSession::preset1280x720);
}

void VideoEditorController::loadView() {
    setView(new ui::View(QRectF(QPointF(), ui::Screen::current().size)));
    view()->setBackgroundColor(ui::Color::black());
}

void VideoEditorController::viewDidLoad() {
    previewView_ = new ui::ImageView();
    previewView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    rangeView_ = new TrimRangeView();
    rangeView_->rangeChanged = [this] { rangeChanged(); };
    rangeLabel_ = new ui::Label();
    rangeLabel_->setTextColor(ui::Color::whiteColor());
    rangeLabel_->setFont(ui::Font::system(14, ui::Font::Weight::Medium));
    rangeLabel_->setTextAlignment(ui::TextAlignment::Center);
    cancelButton_ = editorButton(cancelTitle_, false);
    cancelButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { cancelTapped(); });
    cancelButton_->setRespondsToEscape(true);
    saveButton_ = editorButton(saveTitle_, true);
    // stillRead enables it once the clip's length is known.
    saveButton_->setEnabled(false);
    saveButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { saveTapped(); });
    activity_ = new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::White);
    for (ui::View* part : std::initializer_list<ui::View*>{previewView_, rangeView_, rangeLabel_,
                                                           cancelButton_, saveButton_, activity_})
        view()->addSubview(part);
    // Reading the clip opens its file: off the main thread.
    QPointer<VideoEditorController> self = this;
    const QString path = videoPath_;
    foundation::DispatchQueue::global().async([self, path] {
        const media::VideoStill still = media::VideoStills::read(path, previewSide);
        // The pointer is tested and used on the main thread; the worker only carries it along.
        foundation::DispatchQueue::main().async([self, still] {
            if (self)
                self->stillRead(still.duration, still.frame);
        });
    });
}

void VideoEditorController::viewDidLayoutSubviews() {
    const QRectF bounds = view()->bounds();
    // At least 90 points wide, wider for a longer title.
    const auto width = [](const ui::Button& button) {
        // A title 60 points wide gives 76 and is raised to 90; one of 100 gives 116.
        return std::max(90.0, button.intrinsicContentSize().width() + 16);
    };
    cancelButton_->setFrame(QRectF(8, 8, width(*cancelButton_), 40));
    const double saveWidth = width(*saveButton_);
    saveButton_->setFrame(QRectF(bounds.width() - 8 - saveWidth, 8, saveWidth, 40));
    // The fixed bands add up from the bottom: in a view 800 high the preview spans 64 to 664, the
    // label 676 to 696 and the bar 704 to 760.
    previewView_->setFrame(QRectF(0, 64, bounds.width(), bounds.height() - 200));
    rangeLabel_->setFrame(QRectF(16, bounds.height() - 124, bounds.width() - 32, 20));
    rangeView_->setFrame(QRectF(16, bounds.height() - 96, bounds.width() - 32, 56));
    activity_->setCenter(previewView_->frame().center());
}

void VideoEditorController::stillRead(double duration, const QImage& frame) {
    loaded_ = true;
    // A negative length stands for a clip that could not be read. Returning here leaves Save
    // disabled.
    if (duration < 0) {
        if (const auto delegate = delegate_.lock())
            delegate->videoEditorDidFailWithError(*this,
                                                  QStringLiteral("The video cannot be opened."));
        return;
    }
    if (!frame.isNull())
        previewView_->setImage(ui::Image(frame));
    // The length goes in first, because the label reads its times back from the bar.
    rangeView_->setDuration(duration);
    updateRangeLabel();
    saveButton_->setEnabled(true);
}

void VideoEditorController::rangeChanged() {
    updateRangeLabel();
    // The preview follows the handle that moved: the new start, or else the new end.
    const double start = rangeView_->startTime();
    // With shownStart_ at 0, a start dragged to 2 differs and is shown; if the end then moves to
    // 8, the start still equals the stored 2, so 8 is shown. Comparing doubles exactly works
    // because the stored value is an unchanged copy.
    const double moved = start != shownStart_ ? start : rangeView_->endTime();
    shownStart_ = start;
    showFrameAt(moved);
}

// Requests made during a read only overwrite wantedFrameTime_. If 1.0 is being read while 1.5 and
// then 2.0 are asked for, 1.0 is shown when it arrives, 2.0 is read next and 1.5 is skipped.
void VideoEditorController::showFrameAt(double seconds) {
    wantedFrameTime_ = seconds;
    if (readingFrame_)
        return;
    readingFrame_ = true;
    QPointer<VideoEditorController> self = this;
    const QString path = videoPath_;
    foundation::DispatchQueue::global().async([self, path, seconds] {
        const QImage frame = media::VideoStills::read(path, previewSide, seconds).frame;
        foundation::DispatchQueue::main().async([self, seconds, frame] {
            if (!self)
                return;
            // Has to be cleared before the call below, which would otherwise return early and
            // leave the preview behind the handle. A null frame keeps the previous picture.
            self->readingFrame_ = false;
            if (!frame.isNull())
                self->previewView_->setImage(ui::Image(frame));
            if (self->wantedFrameTime_ != seconds)
                self->showFrameAt(self->wantedFrameTime_);
        });
    });
}

void VideoEditorController::updateRangeLabel() {
    rangeLabel_->setText(clockText(rangeView_->startTime()) + QStringLiteral(" \u2013 ") +
                         clockText(rangeView_->endTime()));
}

void VideoEditorController::saveTapped() {
    // Callers can reach this method without the button, so its disabled state is not enough: a
    // second export, a save before the read has ended and a repeated hand-back are all refused
    // here.
    if (session_ || !loaded_ || handedBack_)
        return;
    const bool whole =
        rangeView_->startTime() <= 0 && rangeView_->endTime() >= rangeView_->duration();
    if (whole && keepsUntrimmedFile_) {
        handedBack_ = true;
        saveButton_->setEnabled(false);
        if (const auto delegate = delegate_.lock())
            delegate->videoEditorDidSaveEditedVideoToPath(*this, videoPath_);
        return;
    }
    QString error;
    session_ = media::VideoExportSession::make(videoPath_, videoQuality(), &error);
    // Nothing has been disabled yet at this point, so Save can be tried again after this failure.
    if (!session_) {
        if (const auto delegate = delegate_.lock())
            delegate->videoEditorDidFailWithError(*this, error);
        return;
    }
    session_->setOutputPath(outputPath_);
    session_->setShouldOptimizeForNetworkUse(true);
    // The range is set only when something is cut off; a 12 s clip kept from 0 to 12 skips this.
    if (!whole)
        session_->setTimeRange(rangeView_->startTime(), rangeView_->endTime());
    saveButton_->setEnabled(false);
    // The handles freeze once the session has its times, so the bar keeps showing the range being
    // exported.
    rangeView_->setEnabled(false);
    activity_->startAnimating();
    session_->exportAsynchronously(boundTo(this, [this] { exportEnded(); }));
}

void VideoEditorController::exportEnded() {
    activity_->stopAnimating();
    // session_ is emptied before the delegate hears anything, so no export counts as under way
    // during its callback. The local pointer keeps the session alive for its status and error.
    const auto session = std::exchange(session_, nullptr);
    const auto delegate = delegate_.lock();
    if (!session || !delegate)
        return;
    switch (session->status()) {
    case media::VideoExportSession::Status::completed:
        delegate->videoEditorDidSaveEditedVideoToPath(*this, outputPath_);
        break;
    case media::VideoExportSession::Status::failed:
        delegate->videoEditorDidFailWithError(*this, session->error().value_or(QString()));
        break;
    // Any other ending stays unreported here; cancelTapped tells the delegate by itself.
    default:
        break;
    }
}

void VideoEditorController::cancelTapped() {
    // session_ stays set until exportEnded clears it, so Save is refused in between.
    if (session_)
        session_->cancelExport();
    if (const auto delegate = delegate_.lock())
        delegate->videoEditorDidCancel(*this);
    else
        dismiss(true);
}

} // namespace ferrolin
