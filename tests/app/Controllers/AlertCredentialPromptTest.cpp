// The app's credential prompt: the spinner goes, then the alert comes on the top screen, and
// the member's answer goes back to whoever asked.
#include "Controllers/AlertCredentialPrompt.h"
#include "Controllers/AuthenticationChallengeController.h"
#include "Views/ZRSpinner.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ProgressHUD.h"
#include "tests/support/Tap.h"
#include "tests/support/WaitFor.h"

#include <gtest/gtest.h>

using namespace ferrolin;

TEST(AlertCredentialPromptTest, AsksOnTheTopScreenOnceTheSpinnerIsGone) {
    // This setting is global to the process, so it is switched back at the end of the test to
    // leave later tests unaffected.
    ui::setAnimationsCompleteImmediately(true);
    AlertCredentialPrompt prompt;
    int calls = 0;
    std::optional<net::URLCredential> answered;
    // One callback serves every request below. It overwrites the previous answer, even with
    // nothing, and counts the calls so that a double answer is noticed.
    const auto answer = [&](const std::optional<net::URLCredential>& credential) {
        ++calls;
        answered = credential;
    };

    // No screen to ask on: the answer is nothing, at once.
    prompt.askForCredential(answer);
    // There is no wait before this check: the callback has to run inside askForCredential itself.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(answered.has_value());

    ui::Window window;
    auto root = std::make_shared<ui::ViewController>();
    window.setRootViewController(root);
    window.makeKeyAndVisible();
    auto top = std::make_shared<ui::ViewController>();
    // With a second controller over the root, an alert presented on the root instead of the
    // topmost screen would not be found below.
    root->present(top, false);
    for (const QString& action : {u"OK"_qs, u"Cancel"_qs}) {
        // Without this reset the wait for an answer in the second round would end at once on the
        // first round's count.
        calls = 0;
        ZRSpinner::sharedInstance().show();
        prompt.askForCredential(answer);
        // Checked straight after the call, while the alert is still allowed to appear later, hence
        // the wait that follows.
        EXPECT_FALSE(ui::ProgressHUD::isVisible()) << "the spinner would cover the alert";
        ASSERT_TRUE(waitFor([&] { return top->presentedViewController(); }));
        auto* alert =
            dynamic_cast<AuthenticationChallengeController*>(top->presentedViewController());
        ASSERT_NE(alert, nullptr) << action.toStdString();
        // The view is asked for before the text fields are indexed.
        alert->view();
        alert->textFields()[0]->setText(u"corp\\ann"_qs);
        alert->textFields()[1]->setText(u"pw"_qs);
        for (const auto& candidate : alert->actions())
            if (candidate->title() == action)
                testsupport::tap(window, *alert->buttonFor(candidate.get()));
        // The Cancel round starts with the credential of the OK round still stored, so finding
        // nothing afterwards proves that Cancel delivered an empty answer.
        ASSERT_TRUE(waitFor([&] { return calls > 0; })) << action.toStdString();
        EXPECT_EQ(calls, 1);
        if (action == u"OK"_qs)
            EXPECT_EQ(answered,
                      net::URLCredential::withUser(u"corp\\ann"_qs, u"pw"_qs,
                                                   net::URLCredential::Persistence::none));
        else
            EXPECT_FALSE(answered.has_value());
    }
    ui::setAnimationsCompleteImmediately(false);
}
