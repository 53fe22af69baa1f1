// The catalog texts of the string table "v3.0.2": login flow, guest access, generic buttons.
// Each member looks its key up in that table for the user's language, falls back to the
// English default written beside it, and formats the text with the current locale.
#pragma once

#include <QString>
#include <QStringView>

namespace ferrolin {

class V302 {
public:
    V302() = delete;

    /// The string table that every member of V302 reads.
    static constexpr QStringView tableName = u"v3.0.2";

    /// "Provide the following details to validate your account"
    static QString accountValidate();
    /// "Almost Done"
    static QString almostDone();
    /// "The email field cannot be blank"
    static QString blankEmail();
    /// "The password field cannot be blank"
    static QString blankPassword();
    /// "Choose a Program"
    static QString chooseAProgram();
    /// "Dismiss"
    static QString dismiss();
    /// "Explore"
    static QString explore();
    /// "Feed"
    static QString feed();
    /// "Guest Access"
    static QString guestAccess();
    /// "Join your company now"
    static QString joinNow();
    /// "By clicking Join Now you agree to the"
    static QString loginTOS1();
    /// "Terms of Service"
    static QString loginTOS2();
    /// "My Feed"
    static QString myFeed();
    /// "The password must contain"
    static QString passwordRulesHeader();
    /// "Channels are public content unless signed in"
    static QString publicChannels();
    /// "You are currently only seeing public content"
    static QString publicContent();
    /// "Required"
    static QString required();
    /// "Retry"
    static QString retry();
    /// "Save"
    static QString save();
    /// "You have successfully signed in"
    static QString successfulSignIn();
};

} // namespace ferrolin
