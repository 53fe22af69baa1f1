// The values the login screens are built from: the answer of a sign-in step, a program's
// policies, the e-mail form's layouts by stage, the options bar's choice of pills, the terms
// text and the requirements list.
#include "BuildPaths.h"
#include "Models/ZRLoginFlow.h"
#include "Modules/Login/PoliciesModel.h"
#include "Modules/Login/Views/Email/LoginEmailViewModel.h"
#include "Modules/Login/Views/GuestAccessView/GuestAccessViewModel.h"
#include "Modules/Login/Views/LoginOptions/LoginOptionsBarModel.h"
#include "Modules/Login/Views/LoginOptions/LoginSSOViewModel.h"
#include "Modules/Login/Views/TermsTextViewModel.h"
#include "Modules/Login/ZRLoginBaseScreenController.h"
#include "Modules/Login/ZRLoginSuccessResponse.h"
#include "tests/app/ItemFixtures.h"

#include <gtest/gtest.h>

using namespace ferrolin;
using itemfixtures::value;

namespace {

// Builds the login models from JSON, written inline or taken from the test service's seeded flow,
// and checks the fields they hold. ZRLoginFlow::fromJSON is the usual way in: its stages and the
// pills of its canvas are handed on to the e-mail, guest access, single sign-on and options bar
// models. Functions named make or fromJSON give nothing back when the input doesn't suit them,
// while models built by a constructor fall back to defaults or report themselves hidden. Each test
// reads its own flow, so none depends on another.
std::shared_ptr<ZRLoginFlow> seededLoginFlow() {
    return ZRLoginFlow::fromJSON(
        QJsonDocument::fromJson(QByteArray::fromStdString(testservice::ServiceUrl::seededFile(
                                    "api/v1/authentications/flow-101.json")))
            .object());
}

} // namespace

// Reading an answer does not fail: each member falls back on its own, numbers to -1 and texts to
// empty. A code sent as -1 therefore can't be told from a missing one.
TEST(LoginModelsTest, SuccessAnswers) {
    struct Case {
        const char* json;
        qint64 advocate;
        QString session;
        QString message;
        qint64 code;
    };
    // In the fourth case nothing is usable: the code is a string, data is an array and "50%" can't
    // be decoded. In the fifth the numeric session_id is dropped while the advocate_id next to it
    // is kept.
    const Case cases[] = {
        {"{}", -1, u""_qs, u""_qs, -1},
        {R"({"data":{"session_id":"s-1"}})", -1, u"s-1"_qs, u""_qs, -1},
        {R"({"code":12})", -1, u""_qs, u""_qs, 12},
        {R"({"code":"12","data":[1],"message":"50%"})", -1, u""_qs, u""_qs, -1},
        {R"({"data":{"advocate_id":5,"session_id":7},"message":"Hi%20you","code":-1})", 5, u""_qs,
         u"Hi you"_qs, -1},
    };
    for (const Case& c : cases) {
        const ZRLoginSuccessResponse response(value(c.json).toObject());
        EXPECT_EQ(response.advocateID, c.advocate) << c.json;
        EXPECT_EQ(response.sessionID, c.session) << c.json;
        EXPECT_EQ(response.message, c.message) << c.json;
        EXPECT_EQ(response.code, c.code) << c.json;
    }
}

// For terms and privacy alike the format chooses between text and link, and just one of the two is
// set. If either policy can't be read, there is no model at all.
TEST(LoginModelsTest, PoliciesAreTextOrLink) {
    const auto policies = [](const char* json) {
        return PoliciesModel::fromJSON(value(json).toObject());
    };
    // Both privacy members are present here; the format "link" makes the model pass over the text.
    const auto text = policies(R"({"terms_format":"text","terms":"<b>T</b>",
        "privacy_format":"link","privacy_link":"https://p.example/x","privacy":"ignored"})");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->termsHtml, u"<b>T</b>"_qs);
    EXPECT_FALSE(text->termsUrl);
    EXPECT_EQ(text->privacyUrl, QUrl(u"https://p.example/x"_qs));
    EXPECT_FALSE(text->privacyHtml);
    // Text without "terms" falls back to the link; the comparison is case-sensitive.
    const auto fallback = policies(R"({"terms_format":"text","terms_link":"https://t.example",
        "privacy_format":"TEXT","privacy":"p","privacy_link":"https://p.example"})");
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->termsUrl, QUrl(u"https://t.example"_qs));
    EXPECT_EQ(fallback->privacyUrl, QUrl(u"https://p.example"_qs));
    EXPECT_FALSE(fallback->privacyHtml);
    // The terms are fine, but privacy names no format, so it isn't taken as text, and it has no
    // link to fall back on.
    EXPECT_FALSE(policies(R"({"terms_format":"text","terms":"t","privacy":"p"})"));
    // The bracket in the host is never closed, so the link is no valid URL. The good privacy text
    // doesn't save the model.
    EXPECT_FALSE(policies(R"({"terms_format":"link","terms_link":"http://[bad",
        "privacy_format":"text","privacy":"p"})"));
}

TEST(LoginModelsTest, EmailFormLayoutsByStage) {
    const auto flow = seededLoginFlow();
    ASSERT_TRUE(flow);
    // Two different colours, so that mixing up the two arguments of make would show in the colour
    // checks below.
    const ui::Color red = ui::Color::rgb255(200, 0, 0);
    const ui::Color blue = ui::Color::rgb255(0, 0, 200);
    const auto signIn = LoginEmailViewModel::make(*flow->stages.at(u"default"_qs), red, blue);
    ASSERT_TRUE(signIn);
    EXPECT_FALSE(signIn->isRegistrationStage);
    EXPECT_EQ(signIn->emailPlaceholderText.string(), u"Email Address"_qs);
    EXPECT_EQ(signIn->passwordPlaceholderText.string(), u"Password"_qs);
    EXPECT_EQ(signIn->forgotPasswordText->string(), u"forgot your password?"_qs);
    EXPECT_EQ(signIn->keyboardAccessoryViewText, u"Sign In"_qs);
    EXPECT_EQ(signIn->createAccountText->string(), u"create account"_qs);
    EXPECT_EQ(signIn->signInModel->endpoint, u"authentications/sign_in"_qs);
    // The first colour gives the placeholders, at an alpha of 0.3, and the second is taken
    // unchanged for the accessory.
    EXPECT_EQ(signIn->textFieldPlaceholderColor, red.withAlpha(0.3));
    EXPECT_EQ(signIn->accessoryColor, blue);
    EXPECT_FALSE(signIn->termsText);

    const auto registration =
        LoginEmailViewModel::make(*flow->stages.at(u"register"_qs), red, blue);
    ASSERT_TRUE(registration);
    EXPECT_TRUE(registration->isRegistrationStage);
    EXPECT_EQ(registration->keyboardAccessoryViewText, u"Create Account"_qs);
    // The registration stage submits through createAccountModel. signInModel and
    // forgotPasswordModel stay empty, so code that uses them has to look at the stage or check
    // them first.
    EXPECT_EQ(registration->createAccountModel->endpoint, u"authentications/register"_qs);
    EXPECT_FALSE(registration->signInModel);
    EXPECT_FALSE(registration->forgotPasswordModel);
    EXPECT_TRUE(registration->termsText);

    // The flow has this stage, but the e-mail form has no layout for it, so callers must expect
    // make to return nothing.
    EXPECT_FALSE(LoginEmailViewModel::make(*flow->stages.at(u"forgot"_qs), red, blue));
    // A sign-in stage with one button: no submission and an empty bar title.
    const auto sparse = ZRLoginFlow::fromJSON(value(R"({"canvas":{},"flow":[{"code":"default",
        "stage":"login","inputs":[{"helpText":"LOG IN"}],"buttons":[{"button_text":"x"}]}]})")
                                                  .toObject());
    const auto oneButton = LoginEmailViewModel::make(*sparse->defaultStageModel(), red, blue);
    // Placeholders are put in title case, one capital per word: "LOG IN" becomes "Log In". The
    // missing second input leaves an empty password placeholder and doesn't fail the form.
    EXPECT_EQ(oneButton->emailPlaceholderText.string(), u"Log In"_qs);
    EXPECT_TRUE(oneButton->passwordPlaceholderText.isEmpty());
    // A lone button is not taken for the submission, so there is no sign-in model to send.
    EXPECT_FALSE(oneButton->signInModel);
    EXPECT_TRUE(oneButton->keyboardAccessoryViewText.isEmpty());
    EXPECT_TRUE(oneButton->createAccountText->isEmpty());
}

TEST(LoginModelsTest, OptionsGuestAndSingleSignOnModels) {
    const auto flow = seededLoginFlow();
    const LoginOptionsBarModel options(flow->canvas->pills);
    ASSERT_EQ(options.options.size(), 2u);
    EXPECT_EQ(options.selectedIndex, 0);
    EXPECT_FALSE(options.isHidden);

    // Two pills drop out: "Join" leads to a registration stage and "Nowhere" to a code that no
    // stage has. Mail, SSO and SSO 2 are left.
    const auto other = ZRLoginFlow::fromJSON(value(R"({"canvas":{"pills":[
        {"button_text":"Join","destination_code":"r"},
        {"button_text":"Nowhere","destination_code":"x"},
        {"button_text":"Mail","destination_code":"m"},
        {"button_text":"SSO","destination_code":"s","default":true},
        {"button_text":"SSO 2","destination_code":"s","default":true}]},
        "flow":[{"code":"r","stage":"register"},{"code":"m","stage":"login"},
                {"code":"s","stage":"sso_login"}]})")
                                                 .toObject());
    const LoginOptionsBarModel picked(other->canvas->pills);
    ASSERT_EQ(picked.options.size(), 3u);
    EXPECT_EQ(picked.options[0]->buttonText, u"Mail"_qs);
    // The index counts the pills that were kept, not those sent: SSO was fourth in the JSON and is
    // second here. When two pills are marked as default, the first one wins.
    EXPECT_EQ(picked.selectedIndex, 1);
    EXPECT_TRUE(LoginOptionsBarModel({}).isHidden);

    const GuestAccessViewModel guest(*flow->defaultStageModel(), std::nullopt);
    EXPECT_FALSE(guest.isHidden());
    EXPECT_EQ(guest.guestAccessText, u"Guest access"_qs);
    // Unlike the seeded default stage, this stage carries nothing but a code and a kind, so guest
    // access is hidden.
    EXPECT_TRUE(GuestAccessViewModel(*other->stages.at(u"m"_qs), std::nullopt).isHidden());

    const ui::Color white = ui::Color::whiteColor();
    const auto sso = LoginSSOViewModel::make(*flow->stages.at(u"sso"_qs), white, white);
    ASSERT_TRUE(sso);
    EXPECT_EQ(sso->buttonTitle, u"Sign in with Northwind"_qs);
    // The kind of stage is right but it has no button to take a title from; the next check has a
    // stage of another kind. Both give no model.
    EXPECT_FALSE(LoginSSOViewModel::make(*other->stages.at(u"s"_qs), white, white));
    EXPECT_FALSE(LoginSSOViewModel::make(*flow->defaultStageModel(), white, white));
}

TEST(LoginModelsTest, TermsAndRequirementsTexts) {
    const ui::Color grey = ui::Color::white(0.5);
    const auto terms = TermsTextViewModel::make(
        u"Accept%20the%20%3Ca%20href%3D%22https%3A%2F%2Ft.example%2Fx%22%3Eterms%3C%2Fa%3E."_qs,
        grey);
    ASSERT_TRUE(terms);
    EXPECT_EQ(terms->termsText.string(), u"Accept the terms."_qs);
    // "Accept the " takes positions 0 to 10, so "terms" covers 11 to 15: position 12 lies inside
    // the link and position 2 before it.
    EXPECT_EQ(terms->termsText.attributesAt(12).link, QUrl(u"https://t.example/x"_qs));
    EXPECT_FALSE(terms->termsText.attributesAt(2).link);
    EXPECT_EQ(terms->termsText.attributesAt(2).foregroundColor, grey);
    // Text that can't be decoded is treated like missing text: there is no model, rather than one
    // showing the raw string.
    EXPECT_FALSE(TermsTextViewModel::make(u"100%"_qs, grey));
    EXPECT_FALSE(TermsTextViewModel::make(std::nullopt, grey));

    EXPECT_EQ(ZRLoginBaseScreenController::requirementsText({u"8 characters"_qs, u"1 number"_qs}),
              u"• 8 characters\n• 1 number"_qs);
    // The line break stands between the items only, and an empty list gives empty text, not a lone
    // bullet.
    EXPECT_EQ(ZRLoginBaseScreenController::requirementsText({}), u""_qs);
}
