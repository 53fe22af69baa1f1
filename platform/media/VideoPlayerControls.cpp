#include "platform/media/VideoPlayerControls.h"

#include "platform/media/PlayerGlyphs.h"
#include "platform/media/PlayerSlider.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace media {

namespace {

constexpr ui::Color barColor = ui::Color::black().withAlpha(0.6);
constexpr double buttonWidth = 44;
constexpr double volumeWidth = 56;
constexpr double spacing = 6;
constexpr double trailingInset = 10;

ui::Font timeFont() {
    return ui::Font::system(12, ui::Font::Weight::Medium);
}

/// The width the time label needs for any time as long as `text`, whatever its digits.
double timeWidth(const QString& text) {
    QString widest = text;
    for (QChar& character : widest)
        if (character.isDigit())
            character = u'0';
    return std::ceil(ui::Label::oneLineSize(widest, timeFont()).width()) + 2;
}

} // namespace

VideoPlayerControls::VideoPlayerControls(const QRectF& frame) : ui::View(frame) {
    bar_ = new ui::View;
    bar_->setBackgroundColor(barColor);
    bar_->setHidden(true);
    addSubview(bar_);

    playButton_ = makeButton(&VideoPlayerControls::togglePlayback);
    elapsedLabel_ = new ui::Label;
    remainingLabel_ = new ui::Label;
    for (ui::Label* label : {elapsedLabel_, remainingLabel_}) {
        label->setFont(timeFont());
        label->setTextColor(ui::Color::whiteColor());
        bar_->addSubview(label);
    }
    elapsedLabel_->setTextAlignment(ui::TextAlignment::Right);
    positionBar_ = new PlayerSlider;
    positionBar_->setAccessibilityLabel(u"Position"_qs);
    positionBar_->addAction(ui::ControlEvent::ValueChanged, [this] {
        if (player_)
            player_->seek(
                qint64(std::llround(positionBar_->value() * double(player_->duration()))));
        reveal();
    });
    bar_->addSubview(positionBar_);
    muteButton_ = makeButton(&VideoPlayerControls::toggleMuted);
    volumeBar_ = new PlayerSlider;
    volumeBar_->setAccessibilityLabel(u"Volume"_qs);
    volumeBar_->addAction(ui::ControlEvent::ValueChanged, [this] {
        if (!player_)
            return;
        const auto volume = float(volumeBar_->value());
        player_->setVolume(volume);
        // Turning the sound up brings it back.
        if (volume > 0)
            player_->setMuted(false);
        reveal();
    });
    bar_->addSubview(volumeBar_);
    // The bar hides after the delay only while nobody holds a slider (see `reveal`); one let
    // go sends its last value, one whose touch was taken away only this. Like the buttons, a
    // slider gives the player the keys.
    for (PlayerSlider* slider : {positionBar_, volumeBar_}) {
        slider->addAction(ui::ControlEvent::TouchDown, [this] { takeKeys(); });
        slider->addAction(ui::ControlEvent::TouchCancel, [this] { reveal(); });
    }

    hideTimer_.setSingleShot(true);
    hideTimer_.setInterval(defaultHideDelayMs);
    connect(&hideTimer_, &QTimer::timeout, this, [this] { hideIfPlaying(); });
    // The pointer moving over the video: Qt hands such a move to the widget under the pointer,
    // which may lie over these controls without being part of them (a faded-out view), so it is
    // watched for the whole application.
    qApp->installEventFilter(this);
    stateChanged();
    progressChanged();
    audioChanged();
}

VideoPlayerControls::~VideoPlayerControls() {
    qApp->removeEventFilter(this);
    for (const auto& connection : playerConnections_)
        disconnect(connection);
}

ui::Button* VideoPlayerControls::makeButton(void (VideoPlayerControls::*action)()) {
    auto* button = new ui::Button;
    button->addAction(ui::ControlEvent::TouchUpInside, [this, action] {
        (this->*action)();
        reveal();
        takeKeys();
    });
    bar_->addSubview(button);
    return button;
}

void VideoPlayerControls::setPlayer(VideoPlayer* player) {
    for (const auto& connection : playerConnections_)
        disconnect(connection);
    playerConnections_.clear();
    player_ = player;
    if (player_) {
        playerConnections_ = {
            connect(player_, &VideoPlayer::stateChanged, this, [this] { stateChanged(); }),
            connect(player_, &VideoPlayer::progressChanged, this, [this] { progressChanged(); }),
            connect(player_, &VideoPlayer::audioChanged, this, [this] { audioChanged(); }),
            // A player that goes leaves nothing to control.
            connect(player_, &QObject::destroyed, this, [this] { stateChanged(); }),
        };
    }
    stateChanged();
    progressChanged();
    audioChanged();
}

bool VideoPlayerControls::areShown() const {
    return !bar_->isHidden();
}

void VideoPlayerControls::reveal() {
    if (!player_ || !player_->hasMedia())
        return;
    bar_->setHidden(false);
    if (player_->state() == VideoPlayer::State::Playing && !positionBar_->isTracking() &&
        !volumeBar_->isTracking())
        hideTimer_.start();
    else
        hideTimer_.stop();
}

void VideoPlayerControls::setHideDelay(int milliseconds) {
    const bool pending = hideTimer_.isActive();
    hideTimer_.setInterval(std::max(0, milliseconds));
    if (pending)
        hideTimer_.start();
}

void VideoPlayerControls::hideIfPlaying() {
    if (player_ && player_->state() == VideoPlayer::State::Playing)
        bar_->setHidden(true);
}

void VideoPlayerControls::takeKeys() {
    setFocus(Qt::OtherFocusReason);
    if (ui::Window* window = containingWindow())
        window->keyboardFocus().keysTakenBy(*this);
}

void VideoPlayerControls::stateChanged() {
    const bool hasMedia = player_ && player_->hasMedia();
    const bool playing = player_ && player_->state() == VideoPlayer::State::Playing;
    playButton_->setImage(playing ? playerglyphs::pause() : playerglyphs::play());
    playButton_->setAccessibilityLabel(playing ? u"Pause"_qs : u"Play"_qs);
    if (!hasMedia) {
        hideTimer_.stop();
        bar_->setHidden(true);
        return;
    }
    // A video that starts shows its controls for a moment; one that stops keeps them.
    reveal();
}

void VideoPlayerControls::progressChanged() {
    const qint64 duration = player_ ? player_->duration() : 0;
    const qint64 position = player_ ? std::clamp<qint64>(player_->position(), 0, duration) : 0;
    const qint64 left = duration - position;
    elapsedLabel_->setText(timeText(position));
    // Rounded up, so that the time played and the time left add up to the whole.
    remainingLabel_->setText(u"-"_qs + timeText((left + 999) / 1000 * 1000));
    if (!positionBar_->isTracking())
        positionBar_->setValue(duration > 0 ? double(position) / double(duration) : 0);
    // The time labels are as wide as the longest time of the video needs.
    if (duration != laidOutDuration_) {
        laidOutDuration_ = duration;
        setNeedsLayout();
    }
}

void VideoPlayerControls::audioChanged() {
    const bool silent = player_ && (player_->isMuted() || player_->volume() == 0);
    muteButton_->setImage(silent ? playerglyphs::muted() : playerglyphs::sound());
    muteButton_->setAccessibilityLabel(silent ? u"Unmute"_qs : u"Mute"_qs);
    if (!volumeBar_->isTracking())
        volumeBar_->setValue(player_ && !player_->isMuted() ? player_->volume() : 0);
}

void VideoPlayerControls::togglePlayback() {
    if (!player_)
        return;
    if (player_->state() == VideoPlayer::State::Playing)
        player_->pause();
    else
        player_->play();
}

void VideoPlayerControls::toggleMuted() {
    if (!player_)
        return;
    if (!player_->isMuted() && player_->volume() > 0) {
        player_->setMuted(true);
        return;
    }
    // Sound back at the volume it had, or in full when it had been turned all the way down.
    if (player_->volume() == 0)
        player_->setVolume(1);
    player_->setMuted(false);
}

void VideoPlayerControls::seekBy(qint64 milliseconds) {
    if (player_)
        player_->seek(player_->position() + milliseconds);
}

QString VideoPlayerControls::timeText(qint64 milliseconds) {
    const qint64 seconds = std::max<qint64>(milliseconds, 0) / 1000;
    const qint64 hours = seconds / 3600;
    const auto twoDigits = [](qint64 value) {
        return QString::number(value).rightJustified(2, u'0');
    };
    if (hours > 0)
        return QString::number(hours) + u':' + twoDigits(seconds / 60 % 60) + u':' +
               twoDigits(seconds % 60);
    return QString::number(seconds / 60) + u':' + twoDigits(seconds % 60);
}

bool VideoPlayerControls::takesPointerAt(const QPointF& windowPoint) const {
    ui::Window* window = containingWindow();
    const ui::View* hit = window ? window->hitTest(windowPoint) : nullptr;
    return hit && (hit == this || hit->isDescendantOf(this));
}

bool VideoPlayerControls::keepsKeyboard() const {
    return isVisible() && takesPointerAt(convertTo(bounds().center(), nullptr));
}

void VideoPlayerControls::layoutSubviews() {
    ui::View::layoutSubviews();
    const QRectF area = bounds();
    bar_->setFrame(QRectF(0, area.height() - barHeight, area.width(), barHeight));
    const double elapsedWidth = timeWidth(timeText(laidOutDuration_));
    const double remainingWidth = timeWidth(u"-"_qs + timeText(laidOutDuration_));
    double x = 0;
    playButton_->setFrame(QRectF(x, 0, buttonWidth, barHeight));
    x += buttonWidth;
    elapsedLabel_->setFrame(QRectF(x, 0, elapsedWidth, barHeight));
    x += elapsedWidth + spacing;
    const double trailing =
        area.width() - trailingInset - volumeWidth - buttonWidth - remainingWidth - spacing;
    positionBar_->setFrame(QRectF(x, 0, std::max(0.0, trailing - x), barHeight));
    x = std::max(x, trailing) + spacing;
    remainingLabel_->setFrame(QRectF(x, 0, remainingWidth, barHeight));
    x += remainingWidth;
    muteButton_->setFrame(QRectF(x, 0, buttonWidth, barHeight));
    x += buttonWidth;
    volumeBar_->setFrame(QRectF(x, 0, volumeWidth, barHeight));
}

void VideoPlayerControls::touchesBegan(const ui::Touch&) {
    // A click on the video brings the controls and gives the player the keys; it goes no
    // further, to the views around the player.
    reveal();
    takeKeys();
}

void VideoPlayerControls::touchesMoved(const ui::Touch&) {}
void VideoPlayerControls::touchesEnded(const ui::Touch&) {}
void VideoPlayerControls::touchesCancelled(const ui::Touch&) {}

bool VideoPlayerControls::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseMove || !player_ || !player_->hasMedia() || !isVisible() ||
        !watched->isWidgetType())
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    if (receiver->window() != window())
        return false;
    const QPointF point = receiver->mapTo(window(), static_cast<QMouseEvent*>(event)->position());
    if (takesPointerAt(point))
        reveal();
    return false;
}

void VideoPlayerControls::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key != Qt::Key_Space && key != Qt::Key_Left && key != Qt::Key_Right) ||
        (event->modifiers() & ~Qt::KeypadModifier)) {
        event->ignore();
        return;
    }
    event->accept();
    if (key == Qt::Key_Space) {
        // Held down, the key plays or pauses once.
        if (!event->isAutoRepeat())
            togglePlayback();
    } else {
        seekBy(key == Qt::Key_Left ? -seekStepMs : seekStepMs);
    }
    reveal();
}

void VideoPlayerControls::focusInEvent(QFocusEvent* event) {
    ui::View::focusInEvent(event);
    reveal();
}

} // namespace media
