// What the lock screen shows that depends on the program and the session: names, colours and
// titles, built once when the screen is made.
#pragma once

#include "Models/Program.h"
#include "platform/ui/Color.h"

#include <QString>

#include <optional>

namespace ferrolin {

struct BiometricLoginViewModel {
    /// From `program`, the session's single-sign-on flag and the device's biometry now.
    explicit BiometricLoginViewModel(const Program& program);

    std::optional<QString> programName;
    std::optional<QString> brandName;
    ui::Color primaryColor;
    ui::Color secondaryColor;
    ui::Color textFieldBorderColor;
    ui::Color textFieldBackgroundColor;
    ui::Color textFieldPlaceholderColor;
    /// "Sign In" for a single-sign-on member, else "Login with another account".
    QString conventionalLoginTitle;
    ui::Color conventionalLoginButtonColor;
    /// A single-sign-on member has no password to switch to.
    bool switchButtonHidden = false;
    QString usePasswordTitle;
    QString useBiometricTitle;
    QString continueWithFingerprintTitle;
    QString passwordPromptTitle;
    QString passwordFieldPrompt;
    QString accessoryViewTitle;
};

} // namespace ferrolin
