// Tells once a window's first screen has settled: the window is shown and exposed, it has
// painted, and a whole frame went by in which nothing inside it asked for a layout, a repaint
// or a queued call. A screen that keeps changing (an animation, a blinking caret) never goes
// quiet, so the wait is bounded: when the bound runs out, it tells all the same.
//
// It watches the application's events until it has told, once, and then stops watching.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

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

Q_SIGNALS:
    /// Sent once; `quiet` is false when the bound ran out before the window went quiet.
    void settled(bool quiet);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void checkFrame();
    void finish(bool quiet);

    QPointer<QWidget> window_;
    int maximumWaitMilliseconds_;
    QElapsedTimer clock_;
    QTimer frameTimer_;
    bool painted_ = false;
    bool busy_ = true;
    bool finished_ = false;
};

} // namespace ui
