// The keyboard notifications of this desktop. Text is typed on the hardware keyboard, and
// "will show" and "will hide" are posted when a text input of a window gains focus and when
// focus leaves the text inputs, with the frame of what shows on screen: a frame of no height
// at the window's bottom edge, as the platform reports it with a hardware keyboard, so that
// the screens' keyboard handling runs and moves nothing. Tests give the keyboard a height
// (`setHeight`) to see how the screens make room for an on-screen one.
//
// A text field with an input view (a date picker, say) shows it in the keyboard's place, its
// accessory above it: their frame is the keyboard's, posted again when the focus moves between
// fields whose frames differ. While that frame has a height, the field is scrolled into the
// bounds of the lists that hold it, once the screens have made room, so it stays in sight.
//
// userInfo: `frameEndKey` (QRectF, window coordinates), `animationDurationKey` (double,
// seconds) and `animationCurveKey` (int, the platform's curve number 7).
#pragma once

#include <QObject>
#include <QRectF>
#include <QString>

namespace ui {

class Keyboard : public QObject {
    Q_OBJECT
public:
    static inline const QString willShowNotification =
        QStringLiteral("UIKeyboardWillShowNotification");
    static inline const QString willHideNotification =
        QStringLiteral("UIKeyboardWillHideNotification");
    static inline const QString frameEndKey = QStringLiteral("UIKeyboardFrameEndUserInfoKey");
    static inline const QString animationDurationKey =
        QStringLiteral("UIKeyboardAnimationDurationUserInfoKey");
    static inline const QString animationCurveKey =
        QStringLiteral("UIKeyboardAnimationCurveUserInfoKey");
    /// The height of the platform's on-screen keyboard, for tests that post its frame.
    static constexpr double onScreenHeight = 291;

    static Keyboard& shared();
    bool isVisible() const { return visible_; }
    /// The height of the keyboard the notifications describe: 0, the hardware keyboard's.
    double height() const { return height_; }
    void setHeight(double height) { height_ = height; }

private:
    Keyboard();
    void focusChanged(QWidget* now);
    void post(bool show, QWidget* window, double height);

    bool visible_ = false;
    double height_ = 0;
    /// The height of the frame last posted with "will show".
    double shownHeight_ = 0;
};

} // namespace ui
