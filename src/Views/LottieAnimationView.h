// Plays a vector animation (a Lottie JSON file of the main bundle) through rlottie, scaled to
// fit the view. Time comes from the frame clock, so a held clock holds the animation too.
#pragma once

#include "platform/ui/View.h"

#include <QImage>
#include <QTimer>

#include <memory>

namespace rlottie {
class Animation;
}

namespace ferrolin {

class LottieAnimationView : public ui::View {
    Q_OBJECT
public:
    /// The animation `name`.json of the main bundle; a view without one (missing or
    /// unreadable file) stays empty and never plays.
    explicit LottieAnimationView(const QString& name);
    ~LottieAnimationView() override;

    bool hasAnimation() const { return animation_ != nullptr; }
    size_t totalFrames() const;
    double frameRate() const;
    /// The frame shown now.
    size_t currentFrame() const;

    bool loops() const { return loops_; }
    void setLoops(bool loops) { loops_ = loops; }
    bool isAnimationPlaying() const { return playing_; }
    /// Starts (or goes on) from the frame shown.
    void play();
    /// Stops at the frame shown.
    void pause();

protected:
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    void step();

    std::unique_ptr<rlottie::Animation> animation_;
    bool loops_ = false;
    bool playing_ = false;
    /// The frame shown when playing started, and when (frame-clock milliseconds).
    double startFrame_ = 0;
    qint64 startedAtMs_ = 0;
    size_t frame_ = 0;
    QTimer timer_;
    int frameListener_ = -1;
    QImage rendered_;
    size_t renderedFrame_ = size_t(-1);
};

} // namespace ferrolin
