/*
 * Builds the form's model in one pass from a stage, the host's colours and an optional terms
 * delegate. Inputs and buttons are found purely by their position in the stage, through two
 * helpers that turn a missing position into an absent result. The styling common to both stages is
 * filled in first, then one branch adds the actions of sign-in and the other those of
 * registration. Fields that belong only to the other branch stay empty.
 */
#include "Modules/Login/Views/Email/LoginEmailViewModel.h"

#include "Extensions/ColorPalette.h"
#include "Extensions/StringZR.h"

namespace ferrolin {

namespace {

// The pointer refers into the stage's own button list, so it must not outlive the stage; make()
// copies the button out at once.
const ZRButtonModel* emailFormButton(const ZRLoginFlowModel& stage, size_t position) {
    return stage.buttons.size() > position ? &stage.buttons[position] : nullptr;
}

ui::AttributedString emailFormPlaceholder(const ZRLoginFlowModel& stage, size_t position,
                                          const ui::Color& color) {
    if (stage.inputs.size() <= position)
        return ui::AttributedString();
    ui::TextAttributes attributes;
    attributes.foregroundColor = color;
    attributes.font = ui::Font::system(12);
    return ui::AttributedString(StringZR::capitalized(stage.inputs[position].helpText), attributes);
}

} // namespace

std::optional<LoginEmailViewModel> LoginEmailViewModel::make(const ZRLoginFlowModel& stageModel,
                                                             const ui::Color& color,
                                                             const ui::Color& accessoryColor,
                                                             TermsTextViewDelegate* termsDelegate,
                                                             QObject* termsDelegateLifetime) {
    // Registration wins when a stage carries both kinds. A stage with neither gets no model at
    // all.
    const bool registration = stageModel.hasStage(ZRLoginFlowStage::register_);
    if (!registration && !stageModel.hasStage(ZRLoginFlowStage::signIn))
        return std::nullopt;
    LoginEmailViewModel model;
    model.textFieldFont = ui::Font::system(12);
    model.textFieldTextColor = color;
    model.textFieldBackgroundColor = ColorPalette::rgbInverse(color).withAlpha(0.3);
    model.textFieldBorderColor = color.withAlpha(0.1);
    model.textFieldPlaceholderColor = color.withAlpha(0.3);
    model.errorColor = color;
    model.isRegistrationStage = registration;
    // The placeholder colour has to be set before this call, because it is baked into the
    // attributed text here.
    model.emailPlaceholderText =
        emailFormPlaceholder(stageModel, 0, model.textFieldPlaceholderColor);
    model.passwordPlaceholderText =
        emailFormPlaceholder(stageModel, 1, model.textFieldPlaceholderColor);
    model.termsDelegate = termsDelegate;
    model.termsDelegateLifetime = termsDelegateLifetime;
    model.accessoryColor = accessoryColor;
    if (!registration) {
        const ZRButtonModel* forgot = emailFormButton(stageModel, 0);
        if (forgot)
            model.forgotPasswordModel = *forgot;
        model.forgotPasswordTextColor = color.withAlpha(0.45);
        ui::TextAttributes forgotStyle;
        forgotStyle.foregroundColor = *model.forgotPasswordTextColor;
        forgotStyle.font = ui::Font::system(12, ui::Font::Weight::Medium);
        // The text is set even without a button, then holding an empty string, so the presence of
        // forgotPasswordModel tells whether the action exists, not that of the text.
        model.forgotPasswordText =
            ui::AttributedString(forgot ? forgot->buttonText : QString(), forgotStyle);
        // Sign-in expects its buttons in the order forgot password, submit, create account. With
        // only two buttons, the first two models are set and createAccountModel stays empty.
        if (const ZRButtonModel* signIn = emailFormButton(stageModel, 1)) {
            model.signInModel = *signIn;
            model.keyboardAccessoryViewText = StringZR::capitalized(signIn->buttonText);
        }
        const ZRButtonModel* create = emailFormButton(stageModel, 2);
        if (create)
            model.createAccountModel = *create;
        model.createAccountTextColor = color;
        ui::TextAttributes createStyle;
        createStyle.foregroundColor = color;
        createStyle.font = ui::Font::system(16, ui::Font::Weight::Medium);
        model.createAccountText =
            ui::AttributedString(create ? create->buttonText : QString(), createStyle);
    } else {
        // In registration the first button is the submit action, so it supplies the keyboard bar's
        // title and createAccountText stays unset.
        if (const ZRButtonModel* create = emailFormButton(stageModel, 0)) {
            model.createAccountModel = *create;
            model.keyboardAccessoryViewText = StringZR::capitalized(create->buttonText);
        }
        model.termsText = stageModel.footer;
    }
    return model;
}

} // namespace ferrolin
