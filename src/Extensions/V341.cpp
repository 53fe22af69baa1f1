/*
 * Supplies the texts for signing in with biometrics, from the offer to enable it through setup,
 * lockout and turning it off, along with texts for links into another community and for camera and
 * photo access. Where the wording depends on the device, the caller passes the name of the
 * biometric method and it is inserted through a placeholder; other texts are fixed. The methods
 * share just tableName, keep no state and detect nothing themselves, so the caller must already
 * know which biometric is present and what state it is in.
 */
#include "Extensions/V341.h"

#include "Extensions/StringCatalog.h"

namespace ferrolin {

// The key is spelled "authenicate", as is the member. It is an identifier that has to match the
// table's entry exactly, so respelling it here alone would make the lookup miss and show the
// English default to everyone.
QString V341::authenicateUseFace() {
    return StringCatalog::localizedString(u"authenicate.useFace", tableName,
                                          u"Use facial recognition to verify");
}

QString V341::authenicateUseFingerprint() {
    return StringCatalog::localizedString(u"authenicate.useFingerprint", tableName,
                                          u"Use fingerprint to verify");
}

QString V341::biometricLoginContinue(const QString& biometricName) {
    // With biometricName "FaceID" the default becomes "Continue with FaceID".
    return StringCatalog::localizedString(u"biometric-login.continue", tableName,
                                          u"Continue with %@", {biometricName});
}

QString V341::biometricsDisabled(const QString& biometricName) {
    // The inserted name opens the sentence here and in biometricsEnabled, so pass it in the form
    // that suits the start of a line.
    return StringCatalog::localizedString(u"biometrics.disabled", tableName, u"%@ disabled.",
                                          {biometricName});
}

QString V341::biometricsEnabled(const QString& biometricName) {
    return StringCatalog::localizedString(u"biometrics.enabled", tableName, u"%@ enabled.",
                                          {biometricName});
}

QString V341::biometricsErrorInExtensionMessage() {
    // This wording is for a share in progress outside the main application, which is why it sends
    // the user there instead of offering a retry. biometricsErrorInExtensionTitle is its heading.
    return StringCatalog::localizedString(
        u"biometrics.error-in-extension.message", tableName,
        u"Please open main application to resolve this issue and continue sharing");
}

QString V341::biometricsErrorInExtensionTitle() {
    return StringCatalog::localizedString(u"biometrics.error-in-extension.title", tableName,
                                          u"Biometric Authentication Failed");
}

QString V341::biometricsDisableTitle(const QString& biometricName) {
    // This is the full confirmation question, under the key prefix biometrics-disable.
    // disableBiometricsTitle has the words reversed, under disable-biometrics, and gives the short
    // "Turn off %@", so the two are easy to mix up.
    return StringCatalog::localizedString(u"biometrics-disable.title", tableName,
                                          u"Are you sure you want to turn off %@ login?",
                                          {biometricName});
}

QString V341::deeplinkChannelUnavailable() {
    return StringCatalog::localizedString(u"deeplink.channel-unavailable", tableName,
                                          u"Sorry, channel is not available");
}

QString V341::deeplinkSwitchCommunityAlertBody(const QString& programName) {
    // programName is the community the user is signed in to now, not the one the link leads to.
    // The word "it" relies on deeplinkSwitchCommunityAlertTitle being shown with this body.
    return StringCatalog::localizedString(u"deeplink.switch-community-alert.body", tableName,
                                          u"To view it you will have to sign out of %@.",
                                          {programName});
}

QString V341::deeplinkSwitchCommunityAlertTitle() {
    return StringCatalog::localizedString(u"deeplink.switch-community-alert.title", tableName,
                                          u"This is in another community");
}

QString V341::disableBiometricsTitle(const QString& biometricName) {
    return StringCatalog::localizedString(u"disable-biometrics.title", tableName, u"Turn off %@",
                                          {biometricName});
}

QString V341::disableBiometricsTurnOff() {
    // Unlike disableBiometricsTitle, this label names no biometric method, so it takes no value.
    return StringCatalog::localizedString(u"disable-biometrics.turnOff", tableName, u"Turn Off");
}

QString V341::enableBiometricsCallToAction(const QString& biometricName) {
    return StringCatalog::localizedString(u"enable-biometrics.callToAction", tableName,
                                          u"Would you like to enable %@ for easy access",
                                          {biometricName});
}

QString V341::enableBiometricsEnable(const QString& biometricName) {
    return StringCatalog::localizedString(u"enable-biometrics.enable", tableName, u"Enable %@",
                                          {biometricName});
}

QString V341::enableBiometricsLater() {
    return StringCatalog::localizedString(u"enable-biometrics.later", tableName,
                                          u"Remind Me Later");
}

QString V341::enableBiometricsNo() {
    return StringCatalog::localizedString(u"enable-biometrics.no", tableName, u"No thanks");
}

QString V341::enableBiometricsTitle(const QString& first, const QString& second) {
    // The numbers bind each placeholder to a place in the list, whatever its position in the text.
    // Values "FaceID" and "Harbor" give "FaceID for Harbor", and a translation written "%2$@:
    // %1$@" would give "Harbor: FaceID" with no change here.
    return StringCatalog::localizedString(u"enable-biometrics.title", tableName, u"%1$@ for %2$@",
                                          {first, second});
}

QString V341::grantFaceIDCallToAction() {
    // The compiler joins the two literals into one string, so the space after "from" must stay or
    // the words run together as "fromyour". FaceID is written into the text, so this message does
    // not suit other biometric methods; setupBiometricsCallToAction takes the name as a value.
    return StringCatalog::localizedString(
        u"grant-faceID.callToAction", tableName,
        u"It appears you have not granted access to FaceID for this app. This can be done from "
        u"your phone’s settings.");
}

QString V341::grantFaceIDTitle() {
    return StringCatalog::localizedString(u"grant-faceID.title", tableName, u"Grant FaceID Access");
}

QString V341::lockOutTitle(const QString& first, const QString& second) {
    // The first value opens the message and the second ends it, so a caller speaking of one method
    // passes the same name twice: "FaceID" and "FaceID" give "FaceID has been locked out ... to
    // enable FaceID." The space after "attempts." separates the two joined literals.
    return StringCatalog::localizedString(u"lockOut.title", tableName,
                                          u"%1$@ has been locked out due to few failed attempts. "
                                          u"Enter iPhone passcode to enable %2$@.",
                                          {first, second});
}

QString V341::loginBiometricsAnotherAccount() {
    return StringCatalog::localizedString(u"login-biometrics.anotherAccount", tableName,
                                          u"Login with another account");
}

QString V341::loginBiometricsContinue() {
    return StringCatalog::localizedString(u"login-biometrics.continue", tableName, u"Continue");
}

QString V341::loginBiometricsContinueWithPassword() {
    // This has its own key beside loginBiometricsContinue, so the longer label is translated as a
    // whole and not built by appending words to "Continue".
    return StringCatalog::localizedString(u"login-biometrics.continueWithPassword", tableName,
                                          u"Continue with your password");
}

QString V341::loginBiometricsPassword() {
    return StringCatalog::localizedString(u"login-biometrics.password", tableName, u"Password");
}

QString V341::loginBiometricsUsePassword() {
    return StringCatalog::localizedString(u"login-biometrics.usePassword", tableName,
                                          u"Use password");
}

QString V341::permissionNotGrantedCameraTitle() {
    return StringCatalog::localizedString(u"permission.not.granted.camera.title", tableName,
                                          u"Requires Access To Camera");
}

QString V341::permissionNotGrantedPhotosTitle() {
    return StringCatalog::localizedString(u"permission.not.granted.photos.title", tableName,
                                          u"Requires Access To Photos");
}

QString V341::settingsBiometricsContinueWithBiometric(const QString& biometricName) {
    // The default equals that of biometricLoginContinue, but the key differs, so the settings
    // wording can be translated or changed without touching the login wording.
    return StringCatalog::localizedString(u"settings.biometrics.continueWithBiometric", tableName,
                                          u"Continue with %@", {biometricName});
}

QString V341::settingsBiometricsUseBiometrics(const QString& biometricName) {
    return StringCatalog::localizedString(u"settings.biometrics.useBiometrics", tableName,
                                          u"Use %@", {biometricName});
}

QString V341::setupBiometricsCallToAction(const QString& biometricName) {
    // The two literals become one string with a single placeholder in the first half; the space
    // after "phone." keeps the sentences apart.
    return StringCatalog::localizedString(u"setup-biometrics.callToAction", tableName,
                                          u"It appears %@ has not yet been set up on your phone. "
                                          u"This can be done from your phone’s settings.",
                                          {biometricName});
}

QString V341::setupBiometricsGoSettings() {
    return StringCatalog::localizedString(u"setup-biometrics.goSettings", tableName,
                                          u"Go to settings");
}

QString V341::setupBiometricsNotNow() {
    return StringCatalog::localizedString(u"setup-biometrics.notNow", tableName, u"Not now");
}

QString V341::setupBiometricsTitle(const QString& biometricName) {
    return StringCatalog::localizedString(u"setup-biometrics.title", tableName, u"Setup %@",
                                          {biometricName});
}

} // namespace ferrolin
