// The credential prompt, shown in an offscreen window and answered by tapping its buttons.
#include "Controllers/AuthenticationChallengeController.h"
#include "platform/ui/Animation.h"
#include "tests/support/Settle.h"
#include "tests/support/Tap.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

// What the handler under test received. The count tells an empty answer (one call, no credential)
// from no answer at all (zero calls).
struct Answer {
    int calls = 0;
    std::optional<net::URLCredential> credential;
};

/// Presents `alert` over a fresh window's root, fills its fields and taps the action titled
/// `actionTitle`; returns once the alert is gone.
void answerPrompt(const std::shared_ptr<AuthenticationChallengeController>& alert,
                  const QString& user, const QString& password, const QString& actionTitle) {
    // The window lives only as long as this function, so the alert has to be gone before the
    // function returns.
    ui::Window window;
    auto root = std::make_shared<ui::ViewController>();
    window.setRootViewController(root);
    window.makeKeyAndVisible();
    root->present(alert, false);
    // Lets the presentation finish, so that the fields exist and the buttons can be tapped.
    testsupport::settle();
    // A failed ASSERT leaves this helper but not the test that called it, and it needs the helper
    // to return void. It also guards the two indexed accesses below.
    ASSERT_EQ(alert->textFields().size(), 2u);
    alert->textFields()[0]->setText(user);
    alert->textFields()[1]->setText(password);
    for (const auto& action : alert->actions()) {
        // The action is found by its title, so a title that matches none taps nothing, and the
        // wait below then fails.
        if (action->title() == actionTitle)
            testsupport::tap(window, *alert->buttonFor(action.get()));
    }
    // The tap has to dismiss the alert by itself, since nothing here calls for the dismissal.
    EXPECT_TRUE(waitFor([&] { return !root->presentedViewController(); }));
}

} // namespace

TEST(AuthenticationChallengeControllerTest, ShowsTwoFieldsAndTwoPlainActions) {
    auto alert = AuthenticationChallengeController::make([](const auto&) {});
    EXPECT_EQ(alert->title(), u"Authentication Needed"_qs);
    EXPECT_EQ(alert->message(), u"Please enter your login credentials"_qs);
    ASSERT_EQ(alert->actions().size(), 2u);
    EXPECT_EQ(alert->actions()[0]->title(), u"OK"_qs);
    EXPECT_EQ(alert->actions()[1]->title(), u"Cancel"_qs);
    // Cancel carries the default style rather than a special one, which is why the test calls both
    // actions plain.
    EXPECT_EQ(alert->actions()[1]->style(), ui::AlertAction::Style::Default);
    // The fields are counted after the view has been asked for, whereas the title, message and
    // actions are readable before that.
    alert->view();
    ASSERT_EQ(alert->textFields().size(), 2u);
    EXPECT_EQ(alert->textFields()[0]->placeholder(), u"Username"_qs);
    // The user name stays readable while typed and the password field hides its text. The order
    // matters to callers, which fill the fields by index.
    EXPECT_FALSE(alert->textFields()[0]->isSecureTextEntry());
    EXPECT_EQ(alert->textFields()[1]->placeholder(), u"Password"_qs);
    EXPECT_TRUE(alert->textFields()[1]->isSecureTextEntry());
}

TEST(AuthenticationChallengeControllerTest, OkHandsTheFieldsAndCancelHandsNothing) {
    struct Case {
        QString user, password, action;
        std::optional<net::URLCredential> expected;
    };
    using Persistence = net::URLCredential::Persistence;
    // OK with both fields blank still yields a credential, made of two empty strings, and not an
    // empty answer. Cancel yields nothing even when both fields are filled. The credentials are
    // expected with persistence none.
    const std::vector<Case> cases = {
        {u"ann"_qs, u"s3cret"_qs, u"OK"_qs,
         net::URLCredential::withUser(u"ann"_qs, u"s3cret"_qs, Persistence::none)},
        {QString(), QString(), u"OK"_qs,
         net::URLCredential::withUser(QString(), QString(), Persistence::none)},
        {u"ann"_qs, u"s3cret"_qs, u"Cancel"_qs, std::nullopt},
    };
    ui::setAnimationsCompleteImmediately(true);
    for (const Case& c : cases) {
        // Made anew for each case, so its count starts at zero. The handler refers to it by
        // reference, and it outlives the alert because answerPrompt waits for the dismissal.
        Answer answer;
        auto alert = AuthenticationChallengeController::make([&](const auto& credential) {
            ++answer.calls;
            answer.credential = credential;
        });
        answerPrompt(alert, c.user, c.password, c.action);
        // Read without a further wait, so the handler must have run by the time the alert is gone.
        EXPECT_EQ(answer.calls, 1) << c.action.toStdString();
        EXPECT_EQ(answer.credential, c.expected) << c.action.toStdString();
    }

    // A prompt made without a handler is dismissed and does nothing else.
    answerPrompt(AuthenticationChallengeController::make(nullptr), u"ann"_qs, u"x"_qs, u"OK"_qs);
    ui::setAnimationsCompleteImmediately(false);
}
