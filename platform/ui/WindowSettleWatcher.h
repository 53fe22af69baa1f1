// Tells once a window's first screen has settled: the window is shown and exposed, it has
// painted, and a whole frame went by in which nothing inside it asked for a layout, a repaint
// or a queued call. A screen that keeps changing (an animation, a blinking caret) never goes
// quiet, so the wait is bounded: when the bound runs out, it tells all the same.
//
// It also keeps when the screen's content was first complete: the first paint after the last
// change to the window's widgets (a layout, a polish, a resize, a show, a queued call) at
// which nothing the screen waits for is pending. Repaints alone (a fade, a spinner) change no
// content, so a screen that fades a picture in is complete from the fade's first frame, long
// before it settles. What is pending (pictures still loading) is for the owner to tell.
//
// It watches the application's events until it has told, once, and then stops watching.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>

namespace ui {

class WindowSettleWatcher : public QObject {
    Q_OBJECT
public:
    static constexpr int frameMilliseconds = 16;
    static constexpr int defaultMaximumWaitMilliseconds = 5000;

    /// Starts watching `window` (which should be shown about now); a child of it.
    explicit WindowSettleWatcher(QWidget* window,
                                 int maximumWaitMilliseconds = defaultMaximumWaitMilliseconds);
    ~WindowSettleWatcher() override;

    /// Tells whether the screen still waits for content of its own (true: pending).
    void setPendingContent(std::function<bool()> pending) { pendingContent_ = std::move(pending); }
    /// The wall-clock time of the first complete frame, once the watcher has told; the time it
    /// told when no paint came after the last change.
    std::optional<std::chrono::system_clock::time_point> completeFrameTime() const {
        return completeFrame_;
    }
    /// The wall-clock time at which it told.
    std::optional<std::chrono::system_clock::time_point> settledTime() const { return settled_; }
    /// Writes "complete <µs>" and "settled <µs>" (microseconds since the epoch) to `path`, once
    /// the watcher has told; false when it has not or the file cannot be written.
    bool writeTimes(const QString& path) const;

Q_SIGNALS:
    /// Sent once; `quiet` is false when the bound ran out before the window went quiet.
    void settled(bool quiet);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void checkFrame();
    void finish(bool quiet);
    void contentChanged();

    QPointer<QWidget> window_;
    int maximumWaitMilliseconds_;
    QElapsedTimer clock_;
    QTimer frameTimer_;
    bool painted_ = false;
    bool busy_ = true;
    bool finished_ = false;
    std::function<bool()> pendingContent_;
    std::optional<std::chrono::system_clock::time_point> completeFrame_;
    std::optional<std::chrono::system_clock::time_point> settled_;
};

} // namespace ui
