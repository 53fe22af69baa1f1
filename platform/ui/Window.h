// A top-level window: the root of a view tree, phone-sized (375 x 667 points) by default.
//
// It shows its root view controller's view filling it, delivers mouse and touch input to
// views through hit testing and gesture recognisers (one pointer, the mouse or a finger; two
// fingers of a touch screen pinch where a view takes pinches), hands the hardware keyboard's
// keys that its views leave (Tab, Return, Space, Escape, the arrow keys) to KeyboardNavigation,
// and reports to the Application when it is shown, focused, minimised or restored.
#pragma once

#include "platform/ui/View.h"

#include <QEvent>
#include <QImage>
#include <map>
#include <memory>

class QTouchEvent;

namespace ui {

class GestureRecognizer;
class KeyboardFocus;
class PinchGestureRecognizer;
class ViewController;

class Window : public View {
    Q_OBJECT
public:
    static constexpr double normalLevel = 0;
    static constexpr double statusBarLevel = 1000;

    explicit Window(const QSizeF& size = QSizeF(375, 667));
    ~Window() override;

    /// Shows the window and makes it the application's key window.
    void makeKeyAndVisible();
    bool isKeyWindow() const;

    ViewController* rootViewController() const { return rootViewController_.get(); }
    std::shared_ptr<ViewController> rootViewControllerPointer() const {
        return rootViewController_;
    }
    void setRootViewController(std::shared_ptr<ViewController> controller);

    /// The edges that bars or rounded corners would cover; none on this desktop by default.
    EdgeInsets windowSafeAreaInsets() const { return safeAreaInsets_; }
    void setWindowSafeAreaInsets(const EdgeInsets& insets);
    double windowLevel() const { return level_; }
    void setWindowLevel(double level) { level_ = level; }

    /// Lays the window out and paints it into an image of its size in points, at `scale`
    /// pixels per point (0: the screen's scale).
    QImage snapshot(double scale = 0);

    void layoutSubviews() override;

    /// The keyboard's focus among the front screen's controls, rows and inputs.
    KeyboardFocus& keyboardFocus() { return *keyboardFocus_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    /// The hardware keyboard's keys that no view took (KeyboardNavigation).
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// Two fingers on a touch screen go to a pinch of the view under them, when one pinches
    /// there; true when the event went that way.
    bool pinchTouches(const QWidget& receiver, const QTouchEvent& event);
    bool dispatchPointer(QWidget* receiver, QEvent::Type type, const Touch& touch);
    void beginTouch(const Touch& touch);
    void moveTouch(const Touch& touch);
    void endTouch(const Touch& touch, bool cancelled);
    void resolveRecognizers(const Touch& touch);

    std::shared_ptr<ViewController> rootViewController_;
    EdgeInsets safeAreaInsets_;
    double level_ = normalLevel;
    bool tracking_ = false;
    bool touchCancelledInView_ = false;
    bool passingToNative_ = false;
    bool returnFromTextInput_ = false; // the key press on its way started at a text input
    QPointer<View> touchView_;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    std::map<int, QPointF> fingers_;                // on a touch screen, by their ids
    std::shared_ptr<PinchGestureRecognizer> pinch_; // while two fingers pinch
    bool severalFingers_ = false;                   // from a pinch until the last finger lifts
    std::unique_ptr<KeyboardFocus> keyboardFocus_;
};

} // namespace ui
