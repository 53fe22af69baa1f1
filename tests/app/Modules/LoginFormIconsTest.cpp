// The icons of the sign-in form are drawn in the colour the form gives them, whatever the
// colours of their artwork: the fields' icons and the show-password eye in the fields' tint,
// the error image in the error colour, the keyboard bar's arrow in the bar's tint. Each follows
// its tint when the tint changes.
#include "Models/ZRLoginFlow.h"
#include "Modules/Login/Views/ActionKeyboardAccessoryView.h"
#include "Modules/Login/Views/Email/LoginEmailView.h"
#include "Modules/Login/Views/ZRTwoIconTextField.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Window.h"
#include "tests/app/ItemFixtures.h"
#include "tests/support/DrawnColours.h"
#include "tests/support/TemporaryContainer.h"

#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

class LoginFormIconsTest : public testsupport::ContainerTest {
protected:
    void SetUp() override {
        window.addSubview(form);
        window.addSubview(bar);
        ui::LayoutConstraint::activate({
            form->topAnchor().constraintEqualTo(window.topAnchor()),
            form->leftAnchor().constraintEqualTo(window.leftAnchor(), 30),
            form->rightAnchor().constraintEqualTo(window.rightAnchor(), -30),
            bar->bottomAnchor().constraintEqualTo(window.bottomAnchor()),
            bar->leftAnchor().constraintEqualTo(window.leftAnchor()),
            bar->rightAnchor().constraintEqualTo(window.rightAnchor()),
        });
        const auto flow = ZRLoginFlow::fromJSON(itemfixtures::value(R"({"canvas":{},"flow":[
            {"code":"default","stage":"login",
             "inputs":[{"helpText":"Email"},{"helpText":"Password"}],
             "buttons":[{"button_text":"forgot"},{"button_text":"sign in"}]}]})")
                                                    .toObject());
        form->setViewModel(LoginEmailViewModel::make(*flow->defaultStageModel(), main,
                                                     ui::Color::rgb255(0, 0, 0)));
        form->showError(u"Wrong password"_qs);
        bar->setTintColor(ui::Color::whiteColor());
        bar->setEnabled(true); // drawn whole, not at a disabled bar's opacity
        window.layoutIfNeeded();
    }

    const ui::Color main = ui::Color::rgb255(20, 90, 200);
    ui::Window window{QSizeF(375, 667)};
    LoginEmailView* form = new LoginEmailView();
    ActionKeyboardAccessoryView* bar = new ActionKeyboardAccessoryView(QRectF(0, 0, 375, 0));
};

TEST_F(LoginFormIconsTest, EachIconIsDrawnInItsTintAndFollowsIt) {
    const ui::Color red = ui::Color::rgb255(255, 0, 0);
    struct Icon {
        const char* name;
        ui::View* view;
        ui::Color tint;
        /// Gives the icon another tint, as its host would.
        std::function<void(const ui::Color&)> retint;
    };
    const auto fieldTint = [](ZRTwoIconTextField* field) {
        return [field](const ui::Color& color) { field->setTintColor(color); };
    };
    const Icon icons[] = {
        {"the envelope", form->emailField()->leftUserView(), main.withAlpha(0.3),
         fieldTint(form->emailField())},
        {"the padlock", form->passwordField()->leftUserView(), main.withAlpha(0.3),
         fieldTint(form->passwordField())},
        {"the eye", form->passwordField()->rightUserView(), main.withAlpha(0.3),
         fieldTint(form->passwordField())},
        {"the error image", form->errorImageView(), main,
         [this](const ui::Color& color) { form->errorImageView()->setTintColor(color); }},
        {"the bar's arrow", bar->iconImageView(), ui::Color::whiteColor(),
         [this](const ui::Color& color) { bar->setTintColor(color); }},
    };
    for (const Icon& icon : icons) {
        SCOPED_TRACE(icon.name);
        ASSERT_TRUE(icon.view);
        EXPECT_TRUE(testsupport::drawsIn(*icon.view, icon.tint));
    }
    for (const Icon& icon : icons)
        icon.retint(red);
    for (const Icon& icon : icons) {
        SCOPED_TRACE(icon.name);
        EXPECT_TRUE(testsupport::drawsIn(*icon.view, red));
    }
}

} // namespace
