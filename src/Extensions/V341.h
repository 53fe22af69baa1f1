// The catalog texts of the string table "v3.4.1": biometric login, links into another community,
// camera and photo permissions. Each member looks its key up in that table for the user's language,
// falls back to the English default written beside it, and formats the text with the current
// locale.
#pragma once

#include <QString>
#include <QStringView>

namespace ferrolin {

class V341 {
public:
    V341() = delete;

    /// The string table that every member of V341 reads.
    static constexpr QStringView tableName = u"v3.4.1";

    /// "Use facial recognition to verify"
    static QString authenicateUseFace();
    /// "Use fingerprint to verify"
    static QString authenicateUseFingerprint();
    /// "Continue with %@"
    static QString biometricLoginContinue(const QString& biometricName);
    /// "%@ disabled."
    static QString biometricsDisabled(const QString& biometricName);
    /// "%@ enabled."
    static QString biometricsEnabled(const QString& biometricName);
    /// "Please open main application to resolve this issue and continue sharing"
    static QString biometricsErrorInExtensionMessage();
    /// "Biometric Authentication Failed"
    static QString biometricsErrorInExtensionTitle();
    /// "Are you sure you want to turn off %@ login?"
    static QString biometricsDisableTitle(const QString& biometricName);
    /// "Sorry, channel is not available"
    static QString deeplinkChannelUnavailable();
    /// "To view it you will have to sign out of %@."
    static QString deeplinkSwitchCommunityAlertBody(const QString& programName);
    /// "This is in another community"
    static QString deeplinkSwitchCommunityAlertTitle();
    /// "Turn off %@"
    static QString disableBiometricsTitle(const QString& biometricName);
    /// "Turn Off"
    static QString disableBiometricsTurnOff();
    /// "Would you like to enable %@ for easy access"
    static QString enableBiometricsCallToAction(const QString& biometricName);
    /// "Enable %@"
    static QString enableBiometricsEnable(const QString& biometricName);
    /// "Remind Me Later"
    static QString enableBiometricsLater();
    /// "No thanks"
    static QString enableBiometricsNo();
    /// "%1$@ for %2$@"
    static QString enableBiometricsTitle(const QString& first, const QString& second);
    /// "It appears you have not granted access to FaceID for this app. This can be done from your
    /// phone’s settings."
    static QString grantFaceIDCallToAction();
    /// "Grant FaceID Access"
    static QString grantFaceIDTitle();
    /// "%1$@ has been locked out due to few failed attempts. Enter iPhone passcode to enable %2$@."
    static QString lockOutTitle(const QString& first, const QString& second);
    /// "Login with another account"
    static QString loginBiometricsAnotherAccount();
    /// "Continue"
    static QString loginBiometricsContinue();
    /// "Continue with your password"
    static QString loginBiometricsContinueWithPassword();
    /// "Password"
    static QString loginBiometricsPassword();
    /// "Use password"
    static QString loginBiometricsUsePassword();
    /// "Requires Access To Camera"
    static QString permissionNotGrantedCameraTitle();
    /// "Requires Access To Photos"
    static QString permissionNotGrantedPhotosTitle();
    /// "Continue with %@"
    static QString settingsBiometricsContinueWithBiometric(const QString& biometricName);
    /// "Use %@"
    static QString settingsBiometricsUseBiometrics(const QString& biometricName);
    /// "It appears %@ has not yet been set up on your phone. This can be done from your phone’s
    /// settings."
    static QString setupBiometricsCallToAction(const QString& biometricName);
    /// "Go to settings"
    static QString setupBiometricsGoSettings();
    /// "Not now"
    static QString setupBiometricsNotNow();
    /// "Setup %@"
    static QString setupBiometricsTitle(const QString& biometricName);
};

} // namespace ferrolin
