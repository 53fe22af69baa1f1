/*
 * Translates keyboard notifications into new values of the constraint's constant. Both ways of
 * creating it end in `observeKeyboard`, which keeps one token for "will show" and one for "will
 * hide". Each handler first updates `keyboardVisibleHeight_`, then the constant, and last lays out
 * the key window inside an animation. That order matters: the layout can only animate a constant
 * that has already changed.
 */
#include "Views/KeyboardLayoutConstraint.h"

#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Window.h"

#include <QRectF>

#include <algorithm>

namespace ferrolin {

namespace {

// Tests the stored type instead of convertibility, because QVariant would also convert a string
// such as "0.25". A missing key yields an invalid variant, which falls to the default.
bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

} // namespace

KeyboardLayoutConstraint::KeyboardLayoutConstraint(ui::LayoutAnchor first,
                                                   ui::LayoutRelation relation,
                                                   std::optional<ui::LayoutAnchor> second,
                                                   double multiplier, double constant)
    : ui::LayoutConstraint(std::move(first), relation, std::move(second), multiplier, constant) {
    // The parameter `constant` hides the getter of the same name, hence `this->`.
    offset_ = this->constant();
    observeKeyboard();
}

// Neither sets `offset_` nor observes the keyboard; `fromInterfaceFile` completes the object
// through `awakeFromNib`. The file's constant stays in the base until `updateConstant` first
// replaces it.
KeyboardLayoutConstraint::KeyboardLayoutConstraint(FromInterfaceFile, ui::LayoutAnchor first,
                                                   ui::LayoutRelation relation,
                                                   std::optional<ui::LayoutAnchor> second,
                                                   double multiplier, double constant)
    : ui::LayoutConstraint(std::move(first), relation, std::move(second), multiplier, constant) {}

std::shared_ptr<KeyboardLayoutConstraint>
KeyboardLayoutConstraint::fromInterfaceFile(ui::LayoutAnchor first, ui::LayoutRelation relation,
                                            std::optional<ui::LayoutAnchor> second,
                                            double multiplier, double constant) {
    // Uses `new` because `std::make_shared` cannot reach the private constructor.
    std::shared_ptr<KeyboardLayoutConstraint> constraint(new KeyboardLayoutConstraint(
        FromInterfaceFile{}, std::move(first), relation, std::move(second), multiplier, constant));
    constraint->awakeFromNib();
    return constraint;
}

// The observers capture a raw `this`, so they must be gone before the object is.
KeyboardLayoutConstraint::~KeyboardLayoutConstraint() {
    auto& center = foundation::NotificationCenter::defaultCenter();
    center.removeObserver(showToken_);
    center.removeObserver(hideToken_);
}

void KeyboardLayoutConstraint::awakeFromNib() {
    observeKeyboard();
}

void KeyboardLayoutConstraint::observeKeyboard() {
    auto& center = foundation::NotificationCenter::defaultCenter();
    // A second call (awakeFromNib after init) must not deliver every notification twice.
    center.removeObserver(showToken_);
    center.removeObserver(hideToken_);
    showToken_ = center.addObserver(
        ui::Keyboard::willShowNotification, nullptr,
        [this](const foundation::Notification& note) { keyboardWillShowNotification(note); });
    hideToken_ = center.addObserver(
        ui::Keyboard::willHideNotification, nullptr,
        [this](const foundation::Notification& note) { keyboardWillHideNotification(note); });
}

void KeyboardLayoutConstraint::keyboardWillShowNotification(
    const foundation::Notification& notification) {
    const QVariantMap& userInfo = notification.userInfo;
    // Without any info the constant stays as it is, whereas a "will hide" without info still
    // returns it to rest.
    if (userInfo.isEmpty())
        return;
    const QVariant frame = userInfo.value(ui::Keyboard::frameEndKey);
    // With a missing frame or one of another type, the height from the previous notification stays
    // in use and the constant is recomputed from it.
    if (frame.typeId() == QMetaType::QRectF || frame.typeId() == QMetaType::QRect)
        // A keyboard no higher than the bar it covers (a hardware keyboard's frame has no
        // height) takes nothing of the view's room.
        keyboardVisibleHeight_ = std::max(0.0, frame.toRectF().height() - tabBarHeight_);
    updateConstant();
    animateAlongsideKeyboard(userInfo);
}

void KeyboardLayoutConstraint::keyboardWillHideNotification(
    const foundation::Notification& notification) {
    // Reset before the info is looked at, so the view comes back down even if the change cannot be
    // animated.
    keyboardVisibleHeight_ = 0;
    updateConstant();
    if (notification.userInfo.isEmpty())
        return;
    animateAlongsideKeyboard(notification.userInfo);
}

// With an offset of 0, a keyboard 336 points high and a tab bar of 83, the visible height is 253
// and the constant becomes -253. Changing the offset or the height through its setter has no
// effect on the layout until this runs.
void KeyboardLayoutConstraint::updateConstant() {
    setConstant(offset_ - keyboardVisibleHeight_);
}

void KeyboardLayoutConstraint::animateAlongsideKeyboard(const QVariantMap& userInfo) {
    const QVariant duration = userInfo.value(ui::Keyboard::animationDurationKey);
    const QVariant curve = userInfo.value(ui::Keyboard::animationCurveKey);
    // Unless both values are numbers no animation is started; the constant is already set and
    // takes effect with a later layout pass.
    if (!isNumber(duration) || !isNumber(curve))
        return;
    // `layoutIfNeeded` inside the block applies the pending change at once, so the new frames take
    // the keyboard's duration and curve. The block captures nothing and looks the window up when
    // it runs, so it does not depend on the constraint's lifetime.
    ui::animate(
        duration.toDouble(), 0, animationOptions(curve.toULongLong()),
        [] {
            if (ui::Window* window = ui::Application::shared().keyWindow())
                window->layoutIfNeeded();
        },
        [](bool) {});
}

// A plain curve number 7 has bit 1 set and bits 16 to 19 clear, giving ease-in-out with touches
// let through. The value 2 << 16 gives ease-out without touches. The default covers 0 and
// everything above 3.
ui::AnimationOptions KeyboardLayoutConstraint::animationOptions(quint64 mask) {
    ui::AnimationOptions options;
    options.allowUserInteraction = (mask & (1u << 1)) != 0;
    switch ((mask >> 16) & 0xF) {
    case 1:
        options.curve = ui::AnimationCurve::EaseIn;
        break;
    case 2:
        options.curve = ui::AnimationCurve::EaseOut;
        break;
    case 3:
        options.curve = ui::AnimationCurve::Linear;
        break;
    default:
        options.curve = ui::AnimationCurve::EaseInOut;
        break;
    }
    return options;
}

} // namespace ferrolin
