/*
 * Serves the login, guest and general button texts as plain lookups in one table. None of the
 * defaults holds a placeholder, so the calls pass no arguments. The members share nothing but the
 * table name and can be called in any order.
 */
#include "Extensions/V302.h"

#include "Extensions/StringCatalog.h"

namespace ferrolin {

QString V302::accountValidate() {
    return StringCatalog::localizedString(
        u"Account_Validate", tableName, u"Provide the following details to validate your account");
}

QString V302::almostDone() {
    return StringCatalog::localizedString(u"Almost_Done", tableName, u"Almost Done");
}

// Email and password each have a whole sentence of their own, with no field name inserted, so a
// translation can follow its own grammar.
QString V302::blankEmail() {
    return StringCatalog::localizedString(u"Blank_Email", tableName,
                                          u"The email field cannot be blank");
}

QString V302::blankPassword() {
    return StringCatalog::localizedString(u"Blank_Password", tableName,
                                          u"The password field cannot be blank");
}

QString V302::chooseAProgram() {
    return StringCatalog::localizedString(u"Choose_A_Program", tableName, u"Choose a Program");
}

// Key and default are the same word here but play different parts: the key finds the entry, the
// default is what gets shown without one.
QString V302::dismiss() {
    return StringCatalog::localizedString(u"Dismiss", tableName, u"Dismiss");
}

QString V302::explore() {
    return StringCatalog::localizedString(u"Explore", tableName, u"Explore");
}

QString V302::feed() {
    return StringCatalog::localizedString(u"Feed", tableName, u"Feed");
}

QString V302::guestAccess() {
    return StringCatalog::localizedString(u"Guest_Access", tableName, u"Guest Access");
}

QString V302::joinNow() {
    return StringCatalog::localizedString(u"Join_Now", tableName, u"Join your company now");
}

// First half of a sentence that loginTOS2() completes: "By clicking Join Now you agree to the" and
// "Terms of Service". There is no trailing space, so whoever joins them adds the gap.
QString V302::loginTOS1() {
    return StringCatalog::localizedString(u"Login_TOS_1", tableName,
                                          u"By clicking Join Now you agree to the");
}

QString V302::loginTOS2() {
    return StringCatalog::localizedString(u"Login_TOS_2", tableName, u"Terms of Service");
}

QString V302::myFeed() {
    return StringCatalog::localizedString(u"My_Feed", tableName, u"My Feed");
}

// Written in lower case, as the key "required" is, while the other keys here start with capitals.
// Evening out the spelling would break the match with the table.
QString V302::passwordRulesHeader() {
    return StringCatalog::localizedString(u"password_rules_header", tableName,
                                          u"The password must contain");
}

QString V302::publicChannels() {
    return StringCatalog::localizedString(u"Public_Channels", tableName,
                                          u"Channels are public content unless signed in");
}

QString V302::publicContent() {
    return StringCatalog::localizedString(u"Public_Content", tableName,
                                          u"You are currently only seeing public content");
}

QString V302::required() {
    return StringCatalog::localizedString(u"required", tableName, u"Required");
}

QString V302::retry() {
    return StringCatalog::localizedString(u"Retry", tableName, u"Retry");
}

QString V302::save() {
    return StringCatalog::localizedString(u"Save", tableName, u"Save");
}

QString V302::successfulSignIn() {
    return StringCatalog::localizedString(u"Successful_SignIn", tableName,
                                          u"You have successfully signed in");
}

} // namespace ferrolin
