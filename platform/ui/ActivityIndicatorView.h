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

    Style style() const { return m_style; }
    void setStyle(Style style);
    Color color() const { return m_color; }
    void setColor(const Color& color);
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }
    void setHidesWhenStopped(bool hides);
    bool isAnimating() const { return m_timer.isActive(); }
    void startAnimating();
    void stopAnimating();

    QSizeF intrinsicContentSize() const override;

protected:
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    Style m_style;
    Color m_color;
    bool m_hidesWhenStopped = true;
    int m_step = 0;
    QTimer m_timer;
};

} // namespace ui
