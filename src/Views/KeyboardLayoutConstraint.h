// A layout constraint that moves with the on-screen keyboard: while the keyboard is up its
// constant is the resting `offset` minus the keyboard's visible height, and when the keyboard
// goes the constant returns to `offset`. Each change is animated with the keyboard's own
// duration and curve.
//
// Relate the constrained view's bottom to the reference's bottom in that order (constrained
// view first), so that a keyboard height pulls the view up. The constraint listens to the
// keyboard notifications from its creation until it is released.
#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/LayoutConstraint.h"

namespace ferrolin {

class KeyboardLayoutConstraint : public ui::LayoutConstraint {
public:
    /// Made in code: first = second × multiplier + constant, resting at `constant`.
    KeyboardLayoutConstraint(ui::LayoutAnchor first, ui::LayoutRelation relation,
                             std::optional<ui::LayoutAnchor> second, double multiplier,
                             double constant);
    /// Made from an interface file: the file's values, then `awakeFromNib`. Such a constraint
    /// rests at 0 whatever constant the file gave it.
    static std::shared_ptr<KeyboardLayoutConstraint>
    fromInterfaceFile(ui::LayoutAnchor first, ui::LayoutRelation relation,
                      std::optional<ui::LayoutAnchor> second, double multiplier, double constant);
    ~KeyboardLayoutConstraint();

    /// Height of a bar between the constrained view and the screen's bottom edge; subtracted
    /// from the keyboard's height at the next "will show".
    double tabBarHeight() const { return tabBarHeight_; }
    void setTabBarHeight(double height) { tabBarHeight_ = height; }
    /// The resting constant.
    double offset() const { return offset_; }
    void setOffset(double offset) { offset_ = offset; }
    /// The keyboard height currently taken into account.
    double keyboardVisibleHeight() const { return keyboardVisibleHeight_; }
    void setKeyboardVisibleHeight(double height) { keyboardVisibleHeight_ = height; }

    void awakeFromNib();
    void keyboardWillShowNotification(const foundation::Notification& notification);
    void keyboardWillHideNotification(const foundation::Notification& notification);
    /// constant = offset − keyboardVisibleHeight.
    void updateConstant();

    /// The animation options of a keyboard curve number, taken unchanged as the platform's
    /// option bits: bit 1 lets touches through, bits 16 to 19 choose the curve.
    static ui::AnimationOptions animationOptions(quint64 mask);

private:
    struct FromInterfaceFile {};
    KeyboardLayoutConstraint(FromInterfaceFile, ui::LayoutAnchor first, ui::LayoutRelation relation,
                             std::optional<ui::LayoutAnchor> second, double multiplier,
                             double constant);
    void observeKeyboard();
    /// Lays the key window out with the keyboard's duration and curve, when both are given.
    static void animateAlongsideKeyboard(const QVariantMap& userInfo);

    double tabBarHeight_ = 0;
    double offset_ = 0;
    double keyboardVisibleHeight_ = 0;
    foundation::NotificationCenter::ObserverToken showToken_ = 0;
    foundation::NotificationCenter::ObserverToken hideToken_ = 0;
};

} // namespace ferrolin
