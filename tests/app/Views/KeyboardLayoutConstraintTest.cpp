// The keyboard-following constraint against keyboard notifications: the ones a focused text
// field posts, and hand-made ones with missing parts.
#include "Views/KeyboardLayoutConstraint.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/support/OnScreenKeyboard.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

// Builds the user info of a keyboard notification for a screen of 375 by 667. The frame ends at
// the bottom edge: a height of 291 gives a top of 667 - 291 = 376. A height of nullopt leaves the
// frame out, and withAnimation set to false leaves out duration and curve, so both together give
// an empty map.
QVariantMap keyboardInfo(std::optional<double> height, bool withAnimation = true) {
    QVariantMap info;
    if (height)
        info.insert(ui::Keyboard::frameEndKey, QRectF(0, 667 - *height, 375, *height));
    if (withAnimation) {
        info.insert(ui::Keyboard::animationDurationKey, 0.25);
        info.insert(ui::Keyboard::animationCurveKey, 7);
    }
    return info;
}

// Posts under the same notification names that a real keyboard uses, so the constraint cannot tell
// the two apart.
void post(bool show, const QVariantMap& info) {
    ui::Application::shared().post(
        show ? ui::Keyboard::willShowNotification : ui::Keyboard::willHideNotification, info);
}

} // namespace

TEST(KeyboardLayoutConstraintTest, FollowsTheKeyboardOfAFocusedTextField) {
    const testsupport::OnScreenKeyboard keyboard;
    // This setting is shared by the whole process, so the test turns it off again at its end.
    ui::setAnimationsCompleteImmediately(true);
    ui::Window window;
    auto* box = new ui::View();
    auto* field = new ui::TextField();
    box->addSubview(field);
    field->setFrame(QRectF(10, 10, 200, 30));
    window.addSubview(box);
    auto bottom = std::make_shared<KeyboardLayoutConstraint>(
        box->bottomAnchor(), ui::LayoutRelation::Equal, window.bottomAnchor(), 1, 0);
    // The constant is reduced by this height: a keyboard covers the tab bar first, and only the
    // rest of it has to be cleared by the view.
    bottom->setTabBarHeight(49);
    // The bottom constraint is the only one that places the box vertically. With the height fixed
    // at 100, a change of its constant moves the box and does not stretch it.
    ui::LayoutConstraint::activate({box->leftAnchor().constraintEqualTo(window.leftAnchor()),
                                    box->rightAnchor().constraintEqualTo(window.rightAnchor()),
                                    box->heightAnchor().constraintEqualToConstant(100), bottom});
    window.makeKeyAndVisible();
    window.layoutIfNeeded();
    EXPECT_EQ(box->frame().bottom(), 667);

    ASSERT_TRUE(field->becomeFirstResponder());
    // Focus and the notification it causes need not fall in the same step, so the test waits for
    // the constant to change before it lays out.
    ASSERT_TRUE(waitFor([&] { return bottom->constant() != 0; }));
    window.layoutIfNeeded();
    // The constant is negative because y grows downwards and the box has to move up.
    EXPECT_EQ(bottom->constant(), -(ui::Keyboard::onScreenHeight - 49));
    EXPECT_EQ(box->frame().bottom(), 667 - (ui::Keyboard::onScreenHeight - 49));

    field->resignFirstResponder();
    ASSERT_TRUE(waitFor([&] { return bottom->constant() == 0; }));
    window.layoutIfNeeded();
    EXPECT_EQ(box->frame().bottom(), 667);
    ui::setAnimationsCompleteImmediately(false);
}

TEST(KeyboardLayoutConstraintTest, ConstantAfterEachNotification) {
    // One notification and the constant expected after it. The steps of a case act on the same
    // constraint, so each result can depend on the steps before it.
    struct Step {
        bool show;
        QVariantMap info;
        double constant;
    };
    struct Case {
        const char* name;
        double madeWith;
        bool fromInterfaceFile;
        std::vector<Step> steps;
    };
    // With a tab bar of 49, a keyboard of 291 gives -(291 - 49) = -242 and one of 300 gives -251.
    // A constraint made with 10 ends at 10 - 242 = -232 and goes back to 10. A keyboard of 30
    // would give +19 and push the view down, so the result is held at 0. Without a frame the last
    // visible height counts, which is 0 after a hide.
    const std::vector<Case> cases = {
        {"show then hide",
         0,
         false,
         {{true, keyboardInfo(291), -242}, {false, keyboardInfo(291), 0}}},
        {"rests at the constant it was made with",
         10,
         false,
         {{true, keyboardInfo(291), 10 - 242}, {false, keyboardInfo(291), 10}}},
        {"show without user info changes nothing",
         0,
         false,
         {{true, QVariantMap(), 0}, {true, keyboardInfo(291), -242}, {true, QVariantMap(), -242}}},
        {"hide without user info still resets",
         0,
         false,
         {{true, keyboardInfo(291), -242}, {false, QVariantMap(), 0}}},
        {"show without a frame keeps the visible height",
         0,
         false,
         {{true, keyboardInfo(291), -242},
          {false, keyboardInfo(291), 0},
          {true, keyboardInfo(std::nullopt), 0},
          {true, keyboardInfo(300), -251},
          {true, keyboardInfo(std::nullopt, false), -251}}},
        {"a keyboard no higher than the tab bar covers nothing of the view",
         0,
         false,
         {{true, keyboardInfo(0), 0}, {true, keyboardInfo(30), 0}, {false, keyboardInfo(0), 0}}},
        {"from an interface file it rests at 0",
         20,
         true,
         {{true, keyboardInfo(291), -242}, {false, keyboardInfo(291), 0}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Views and constraint are new for each case, so no visible height is carried over from
        // the case before.
        ui::View root(QRectF(0, 0, 375, 667));
        auto* box = new ui::View();
        root.addSubview(box);
        // Both ways take the same arguments. They differ in the resting constant: the value given
        // is kept by the constructor, while the interface file case expects 0 although it is made
        // with 20.
        auto constraint =
            test.fromInterfaceFile
                ? KeyboardLayoutConstraint::fromInterfaceFile(box->bottomAnchor(),
                                                              ui::LayoutRelation::Equal,
                                                              root.bottomAnchor(), 1, test.madeWith)
                : std::make_shared<KeyboardLayoutConstraint>(box->bottomAnchor(),
                                                             ui::LayoutRelation::Equal,
                                                             root.bottomAnchor(), 1, test.madeWith);
        constraint->setTabBarHeight(49);
        constraint->setActive(true);
        for (const Step& step : test.steps) {
            // The constant is read straight after the post, without waiting, so the constraint
            // must have handled the notification by the time post returns.
            post(step.show, step.info);
            EXPECT_EQ(constraint->constant(), step.constant);
        }
    }
}

TEST(KeyboardLayoutConstraintTest, AReleasedConstraintHearsNothing) {
    ui::View root(QRectF(0, 0, 375, 667));
    auto* box = new ui::View();
    auto* other = new ui::View();
    root.addSubview(box);
    root.addSubview(other);
    auto released = std::make_shared<KeyboardLayoutConstraint>(
        box->bottomAnchor(), ui::LayoutRelation::Equal, root.bottomAnchor(), 1, 0);
    auto kept = std::make_shared<KeyboardLayoutConstraint>(
        other->bottomAnchor(), ui::LayoutRelation::Equal, root.bottomAnchor(), 1, 0);
    kept->setTabBarHeight(49);
    kept->setActive(true);
    // A weak pointer sees whether the constraint is gone without keeping it alive itself.
    const std::weak_ptr<KeyboardLayoutConstraint> watched = released;
    // This constraint was never activated, so the pointer dropped here should be its last owner. A
    // strong reference held by its notification handler would show as a pointer that has not
    // expired.
    released.reset();
    EXPECT_TRUE(watched.expired()) << "its observation does not keep it alive";
    // Posts that reach no freed constraint (the sanitizer build checks) but the kept one.
    post(true, keyboardInfo(291));
    // The kept constraint shows that the notification was really delivered; without it, a post
    // that reached nobody would pass as well.
    EXPECT_EQ(kept->constant(), -242);
    post(false, keyboardInfo(291));
    EXPECT_EQ(kept->constant(), 0);
}
