// Everything the e-mail and password form shows for one stage: placeholders from the stage's
// first two inputs, action titles from its buttons by position, the terms from its footer, and
// colours from the host's. Only the sign-in and the registration stage have one.
#pragma once

#include "Models/ZRButtonModel.h"
#include "Models/ZRLoginFlowModel.h"
#include "Modules/Login/Views/TermsTextView.h"
#include "platform/ui/AttributedString.h"

#include <QPointer>

#include <optional>

namespace ferrolin {

class LoginEmailViewModel {
public:
    static std::optional<LoginEmailViewModel> make(const ZRLoginFlowModel& stageModel,
                                                   const ui::Color& color,
                                                   const ui::Color& accessoryColor,
                                                   TermsTextViewDelegate* termsDelegate = nullptr,
                                                   QObject* termsDelegateLifetime = nullptr);

    ui::AttributedString emailPlaceholderText;
    ui::AttributedString passwordPlaceholderText;
    ui::Font textFieldFont;
    ui::Color textFieldBackgroundColor;
    ui::Color textFieldBorderColor;
    ui::Color textFieldTextColor;
    ui::Color textFieldPlaceholderColor;
    ui::Color errorColor;
    std::optional<ZRButtonModel> forgotPasswordModel;
    std::optional<ui::Color> forgotPasswordTextColor;
    std::optional<ui::AttributedString> forgotPasswordText;
    std::optional<ZRButtonModel> createAccountModel;
    std::optional<ui::Color> createAccountTextColor;
    std::optional<ui::AttributedString> createAccountText;
    std::optional<QString> termsText;
    TermsTextViewDelegate* termsDelegate = nullptr;
    QPointer<QObject> termsDelegateLifetime;
    std::optional<ZRButtonModel> signInModel;
    QString keyboardAccessoryViewText;
    bool isRegistrationStage = false;
    ui::Color accessoryColor;
};

} // namespace ferrolin
