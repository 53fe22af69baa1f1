// The standard controls of a video player, laid over the view that shows it: a dark translucent
// bar along the bottom with play/pause, the time played, a bar of the position that a press or
// a drag moves to, the time left, mute and the volume.
//
// The bar shows while there is a video to control (`VideoPlayer::hasMedia`): it stays while the
// video is paused, ready or at its end, and hides after `hideDelay` of playing; moving the
// pointer over the video, a click on it or a key of the player's brings it back. A click on the
// video also gives the player the keyboard: Space plays or pauses, Left and Right move five
// seconds back or on; other keys (Escape, Tab, the scrolling keys) go on to the window. Where
// the player lies in sight and takes the pointer, it is one stop of the keyboard's focus that
// keeps these keys (`keepsKeyboard`); covered by another view, it is none.
#pragma once

#include "platform/ui/View.h"

#include <QPointer>
#include <QTimer>

class QKeyEvent;

namespace ui {
class Button;
class Label;
} // namespace ui

namespace media {

class PlayerSlider;
class VideoPlayer;

class VideoPlayerControls : public ui::View {
    Q_OBJECT
public:
    static constexpr int defaultHideDelayMs = 3000;
    /// How far Left and Right move, in milliseconds.
    static constexpr qint64 seekStepMs = 5000;
    static constexpr double barHeight = 44;

    explicit VideoPlayerControls(const QRectF& frame = QRectF());
    ~VideoPlayerControls() override;

    VideoPlayer* player() const { return player_; }
    /// The player these controls show and drive; not owned, and forgotten when it goes.
    void setPlayer(VideoPlayer* player);

    /// Whether the bar shows.
    bool areShown() const;
    /// Shows the bar when there is a video; while it plays, the bar hides again after the delay.
    void reveal();
    int hideDelay() const { return hideTimer_.interval(); }
    void setHideDelay(int milliseconds);
    /// Whether the bar is set to hide once the delay has passed.
    bool isHidePending() const { return hideTimer_.isActive(); }
    /// The keyboard's keys go to the player from now on.
    void takeKeys();

    ui::View* bar() const { return bar_; }
    ui::Button* playButton() const { return playButton_; }
    ui::Label* elapsedLabel() const { return elapsedLabel_; }
    PlayerSlider* positionBar() const { return positionBar_; }
    ui::Label* remainingLabel() const { return remainingLabel_; }
    ui::Button* muteButton() const { return muteButton_; }
    PlayerSlider* volumeBar() const { return volumeBar_; }

    /// "m:ss", or "h:mm:ss" from an hour on, of whole seconds (rounded down).
    static QString timeText(qint64 milliseconds);

    bool keepsKeyboard() const override;
    void layoutSubviews() override;
    void touchesBegan(const ui::Touch& touch) override;
    void touchesMoved(const ui::Touch& touch) override;
    void touchesEnded(const ui::Touch& touch) override;
    void touchesCancelled(const ui::Touch& touch) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void stateChanged();
    void progressChanged();
    void audioChanged();
    void togglePlayback();
    void toggleMuted();
    void seekBy(qint64 milliseconds);
    void hideIfPlaying();
    /// Whether the window's view under `windowPoint` is these controls or part of them.
    bool takesPointerAt(const QPointF& windowPoint) const;
    /// A button of the bar whose action also brings the bar back.
    ui::Button* makeButton(void (VideoPlayerControls::*action)());

    QPointer<VideoPlayer> player_;
    std::vector<QMetaObject::Connection> playerConnections_;
    ui::View* bar_;
    ui::Button* playButton_;
    ui::Label* elapsedLabel_;
    PlayerSlider* positionBar_;
    ui::Label* remainingLabel_;
    ui::Button* muteButton_;
    PlayerSlider* volumeBar_;
    QTimer hideTimer_;
    qint64 laidOutDuration_ = 0;
};

} // namespace media
