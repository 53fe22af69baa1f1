// A thin bar that fills from the left as work progresses.
//
// `progress` runs from 0 to 1: values outside are clamped and a value that is not a number
// counts as 0. The filled part has `progressTintColor` (the tint colour unless set) and the
// rest `trackTintColor` (a light grey unless set). A change may be animated.
#pragma once

#include "platform/ui/View.h"

#include <optional>

namespace ui {

class ProgressView : public View {
    Q_OBJECT
public:
    /// The height the bar asks for.
    static constexpr double height = 2;

    explicit ProgressView(const QRectF& frame = QRectF());

    float progress() const { return progress_; }
    void setProgress(float progress, bool animated = false);
    Color progressTintColor() const;
    void setProgressTintColor(const std::optional<Color>& color);
    Color trackTintColor() const;
    void setTrackTintColor(const std::optional<Color>& color);
    /// The filled part (its frame shows how far the bar is filled).
    View* progressBar() const { return bar_; }

    QSizeF intrinsicContentSize() const override { return QSizeF(noIntrinsicMetric, height); }
    void layoutSubviews() override;

protected:
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    QRectF barFrame() const;

    View* bar_;
    float progress_ = 0;
    std::optional<Color> progressTintColor_;
    std::optional<Color> trackTintColor_;
};

} // namespace ui
