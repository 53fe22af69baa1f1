/*
 * Builds the cancellable alert for a biometric check, taking its text from the type and passing a
 * press of Cancel to the context that runs the check.
 */
#include "Modules/Biometric/BiometricPromptController.h"

#include "Extensions/Localizable.h"
#include "Extensions/V341.h"
#include "platform/auth/AuthContext.h"

namespace ferrolin {

QString BiometricPromptController::reason(BiometricType type) {
    // Any type other than face gets the fingerprint wording.
    return type == BiometricType::face ? V341::authenicateUseFace()
                                       : V341::authenicateUseFingerprint();
}

std::shared_ptr<BiometricPromptController>
BiometricPromptController::make(BiometricType type,
                                const std::weak_ptr<auth::AuthContext>& context) {
    auto prompt = std::make_shared<BiometricPromptController>(reason(type), QString(),
                                                              ui::AlertController::Style::Alert);
    prompt->addAction(std::make_shared<ui::AlertAction>(Localizable::logoutCancelButtonTitle(),
                                                        ui::AlertAction::Style::Cancel, [context] {
                                                            // The weak capture keeps the alert from prolonging
                                                            // the context's life; once the context is gone,
                                                            // lock() yields null and this handler does nothing.
                                                            if (const auto running = context.lock())
                                                                running->cancelByUser();
                                                        }));
    // Nothing is shown or started here; presenting the alert is left to the caller.
    return prompt;
}

} // namespace ferrolin
