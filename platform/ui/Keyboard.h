// The on-screen keyboard of this desktop: there is none, but the screens lay out around one,
// so "will show" and "will hide" notifications are posted when a text input of a window
// gains focus and when focus leaves the text inputs, with the frame the keyboard would have.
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
    /// The height of the keyboard the notifications describe.
    static constexpr double height = 291;

    static Keyboard& shared();
    bool isVisible() const { return visible_; }

private:
    Keyboard();
    void focusChanged(QWidget* now);
    void post(bool show, QWidget* window);

    bool visible_ = false;
};

} // namespace ui
