// A round button that shows a transfer under way: in its waiting state a plain ring, in its
// progress state the share done as an arc around a stop square. Every tap is reported with the
// state the button was in; the button itself changes nothing on a tap. Disabled, it is drawn
// in grey instead of its tint and takes no taps.
//
// The progress belongs to the button's stop control, which every button has: values outside
// 0 to 1 are clamped and a value that is not a number counts as 0.
#pragma once

#include "platform/ui/Control.h"

#include <functional>

namespace ui {

class DownloadButton : public Control {
    Q_OBJECT
public:
    enum class State { waiting = 1, progress = 2 };

    /// The stop control in the middle of the button, which carries the progress.
    class StopControl : public View {
    public:
        explicit StopControl(DownloadButton& owner);
        double progress() const { return progress_; }
        void setProgress(double progress);

    protected:
        void draw(QPainter& painter, const QRectF& rect) override;

    private:
        DownloadButton& owner_;
        double progress_ = 0;
    };

    explicit DownloadButton(const QRectF& frame = QRectF());

    State buttonState() const { return state_; }
    void setButtonState(State state);
    StopControl* stopDownloadButton() const { return stopControl_; }
    /// Told of every tap with the state at that moment.
    void setTapHandler(std::function<void(State)> handler) { tapHandler_ = std::move(handler); }

    void layoutSubviews() override;

protected:
    void stateDidChange() override;

private:
    StopControl* stopControl_;
    State state_ = State::waiting;
    std::function<void(State)> tapHandler_;
};

} // namespace ui
