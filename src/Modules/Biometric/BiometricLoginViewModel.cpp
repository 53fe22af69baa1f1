/*
 * Works out the lock screen's texts and colours in one constructor: the program's colours pass
 * through the palette and give the tints, while the session's sign-on flag and the reader's type
 * choose the wording.
 */
#include "Modules/Biometric/BiometricLoginViewModel.h"

#include "Extensions/ColorPalette.h"
#include "Extensions/Localizable.h"
#include "Extensions/V341.h"
#include "Lib/SessionCache.h"
#include "Modules/Biometric/BiometricType.h"

namespace ferrolin {

// Members initialise in the order of their declaration, so `primaryColor` must stay declared ahead
// of the border, background, placeholder and button colours, which are tints computed from it.
BiometricLoginViewModel::BiometricLoginViewModel(const Program& program)
    : programName(program.name), brandName(program.brandName),
      primaryColor(ColorPalette::programPrimaryColor(program.primaryColor)),
      secondaryColor(ColorPalette::programSecondaryColor(program.secondaryColor)),
      textFieldBorderColor(primaryColor.withAlpha(0.1)),
      textFieldBackgroundColor(ColorPalette::rgbInverse(primaryColor).withAlpha(0.3)),
      textFieldPlaceholderColor(primaryColor.withAlpha(0.3)),
      conventionalLoginButtonColor(primaryColor.withAlpha(0.6)),
      usePasswordTitle(V341::loginBiometricsUsePassword()),
      passwordPromptTitle(V341::loginBiometricsContinueWithPassword()),
      passwordFieldPrompt(V341::loginBiometricsPassword()),
      accessoryViewTitle(V341::loginBiometricsContinue()) {
    const bool ssoSession = SessionCache::sharedInstance().ssoSession();
    conventionalLoginTitle = ssoSession ? Localizable::publicAccessLoginAlertSigninButtonTitle()
                                        : V341::loginBiometricsAnotherAccount();
    switchButtonHidden = ssoSession;
    const std::optional<BiometricType> type = currentBiometricType();
    // Without a known reader this title falls back to "Touch ID".
    useBiometricTitle =
        V341::settingsBiometricsUseBiometrics(type ? rawValue(*type) : u"Touch ID"_qs);
    // An empty type compares unequal to `face`, so a missing reader gives "Touch ID" here too.
    continueWithFingerprintTitle = V341::settingsBiometricsContinueWithBiometric(
        type == BiometricType::face ? u"Face ID"_qs : u"Touch ID"_qs);
}

} // namespace ferrolin
