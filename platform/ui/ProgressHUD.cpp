/*
 * Builds and removes a single spinning indicator for the whole process. Two function-level statics
 * hold the state: the settings, and a guarded pointer to the mask on screen. Showing picks a
 * window, reads the settings and nests ring in box in mask; dismissing takes the mask down with
 * all it holds. The settings are read only while building, so a change made while the indicator is
 * up waits until it is built again.
 */
#include "platform/ui/ProgressHUD.h"

#include "platform/ui/Application.h"
#include "platform/ui/FrameClock.h"
#include "platform/ui/Window.h"

#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <cmath>

namespace ui {

namespace {

constexpr double boxSide = 80;
constexpr double ringDiameter = 36;
constexpr double turnSeconds = 1.0;
constexpr double darkMaskAlpha = 0.5;

struct Settings {
    ProgressHUD::Style style = ProgressHUD::Style::Light;
    Color backgroundColor = Color::whiteColor();
    double ringThickness = 2;
    double maximumWindowLevel = Window::normalLevel;
    ProgressHUD::MaskType maskType = ProgressHUD::MaskType::None;
};

Settings& settings() {
    static Settings values;
    return values;
}

// The spinning ring: an open arc in the foreground colour, turning once a second.
class RingView : public View {
public:
    RingView(Color color, double thickness) : color_(color), thickness_(thickness) {
        setUserInteractionEnabled(false);
        startedAt_ = FrameClock::nowMs();
        timer_.setInterval(16);
        // The timer only asks for a repaint, about 60 times a second. The angle comes from the
        // clock, so late or dropped ticks make the motion coarser but not slower.
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { update(); });
        timer_.start();
    }

protected:
    void draw(QPainter& painter, const QRectF& rect) override {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        // A pen is centred on its path, so half the line falls outside it. Moving the path in by
        // that half keeps the stroke within the view: a thickness of 2 insets by 1, which makes
        // the path 34 across in a 36-point ring.
        const double inset = thickness_ / 2;
        const QRectF ring = rect.adjusted(inset, inset, -inset, -inset);
        const double turns = (FrameClock::nowMs() - startedAt_) / (turnSeconds * 1000);
        // QPainter counts angles in sixteenths of a degree, counterclockwise, so the minus sign
        // turns the ring clockwise. Only the fraction of a turn counts: after 1250 ms, turns is
        // 1.25, the fraction 0.25 and the start -1440, a quarter turn.
        const int start = int(-(turns - std::floor(turns)) * 360 * 16);
        painter.setPen(QPen(color_.toQColor(), thickness_, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(ring, start, 270 * 16);
        painter.restore();
    }

private:
    Color color_;
    double thickness_;
    QTimer timer_;
    qint64 startedAt_ = 0;
};

Color foregroundColor(ProgressHUD::Style style) {
    return style == ProgressHUD::Style::Light ? Color::black() : Color::whiteColor();
}

// The guarded pointer becomes null by itself when the mask is destroyed by other means, so the
// indicator then counts as hidden and the next `show` builds a new one.
QPointer<View>& shownView() {
    static QPointer<View> view;
    return view;
}

} // namespace

void ProgressHUD::setDefaultStyle(Style style) {
    settings().style = style;
}
ProgressHUD::Style ProgressHUD::defaultStyle() {
    return settings().style;
}
void ProgressHUD::setBackgroundColor(const Color& color) {
    settings().backgroundColor = color;
}
Color ProgressHUD::backgroundColor() {
    return settings().backgroundColor;
}
void ProgressHUD::setRingThickness(double thickness) {
    settings().ringThickness = thickness;
}
double ProgressHUD::ringThickness() {
    return settings().ringThickness;
}
void ProgressHUD::setMaximumWindowLevel(double level) {
    settings().maximumWindowLevel = level;
}
double ProgressHUD::maximumWindowLevel() {
    return settings().maximumWindowLevel;
}
void ProgressHUD::setDefaultMaskType(MaskType type) {
    settings().maskType = type;
}
ProgressHUD::MaskType ProgressHUD::defaultMaskType() {
    return settings().maskType;
}

Window* ProgressHUD::targetWindow() {
    Window* best = nullptr;
    for (Window* window : Application::shared().windows()) {
        if (window->windowLevel() > settings().maximumWindowLevel)
            continue;
        if (!best || window->windowLevel() >= best->windowLevel())
            best = window;
    }
    return best;
}

void ProgressHUD::show() {
    Window* window = targetWindow();
    if (!window)
        return;
    QPointer<View>& shown = shownView();
    // Already up in the right window: it is only raised above views added since. If the target
    // window has changed, the old indicator is dismissed below and a new one built there.
    if (shown && shown->containingWindow() == window) {
        window->bringSubviewToFront(shown);
        return;
    }
    dismiss();

    const Settings& values = settings();
    auto* mask = new View(window->bounds());
    // Black and Gradient get the same even half-black layer. Clear and Custom stay transparent but
    // still take touches, as only None turns interaction off.
    const bool darkens =
        values.maskType == MaskType::Black || values.maskType == MaskType::Gradient;
    mask->setBackgroundColor(darkens ? Color::black().withAlpha(darkMaskAlpha) : Color::clear());
    mask->setUserInteractionEnabled(values.maskType != MaskType::None);

    const QPointF center = window->bounds().center();
    auto* box =
        new View(QRectF(center.x() - boxSide / 2, center.y() - boxSide / 2, boxSide, boxSide));
    box->setBackgroundColor(values.backgroundColor);
    box->setCornerRadius(14);
    box->setUserInteractionEnabled(false);
    const Color foreground =
        values.style == Style::Custom ? Color::whiteColor() : foregroundColor(values.style);
    auto* ring = new RingView(foreground, values.ringThickness);
    // Centres the ring in the box: (80 - 36) / 2 leaves 22 points on each side.
    const double offset = (boxSide - ringDiameter) / 2;
    ring->setFrame(QRectF(offset, offset, ringDiameter, ringDiameter));
    box->addSubview(ring);
    mask->addSubview(box);

    window->addSubview(mask);
    window->bringSubviewToFront(mask);
    shown = mask;
}

void ProgressHUD::dismiss() {
    QPointer<View>& shown = shownView();
    if (!shown)
        return;
    // The shared pointer is cleared before the view is removed, so code that runs during the
    // removal already finds the indicator hidden. Deletion waits for the event loop, which lets
    // `dismiss` be called while the view is still handling an event.
    View* view = shown;
    shown = nullptr;
    view->removeFromSuperview();
    view->deleteLater();
}

bool ProgressHUD::isVisible() {
    return !shownView().isNull();
}

View* ProgressHUD::view() {
    return shownView();
}

} // namespace ui
