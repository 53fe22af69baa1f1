// The spinning indicator of work in progress: twelve fading spokes in its colour, turning
// while animating, hidden when stopped (unless told otherwise).
#pragma once

#include "platform/ui/View.h"

#include <QTimer>

namespace ui {

class ActivityIndicatorView : public View {
    Q_OBJECT
public:
    enum class Style { Medium, Large, White, WhiteLarge, Gray };

    explicit ActivityIndicatorView(Style style = Style::Medium);

    Style style() const { return style_; }
    void setStyle(Style style);
    Color color() const { return color_; }
    void setColor(const Color& color);
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);
    bool isAnimating() const { return timer_.isActive(); }
    void startAnimating();
    void stopAnimating();

    QSizeF intrinsicContentSize() const override;

protected:
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    Style style_;
    Color color_;
    bool hidesWhenStopped_ = true;
    qint64 startedAtMs_ = 0;
    QTimer timer_;
};

} // namespace ui
