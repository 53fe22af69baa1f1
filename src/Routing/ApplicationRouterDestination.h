// Every place a screen can ask the router to open, by the integer that crosses the router's
// interface (and that the share extension uses too).
#pragma once

#include <QtGlobal>

#include <optional>

namespace ferrolin {

enum class ApplicationRouterDestination : qint64 {
    root = 0,
    tabBar = 1,
    channel = 2,
    contentItem = 3,
    submit = 4,
    ssoLogin = 5,
    likesList = 6,
    bookmarks = 7,
    settings = 8,
    posts = 9,
    explore = 10,
    profile = 11,
    profileEdit = 12,
    nativeVideo = 13,
    home = 14,
    login = 15,
    organizationMenu = 16,
    programList = 17,
    feedItem = 18,
    landing = 19,
    programSelection = 20,
    switchProgram = 21,
    invite = 22,
    feedback = 23,
    enableBiometrics = 24,
    biometricLogin = 25,
    disableBiometrics = 26,
    emailConfirmation = 27,
    passwordReset = 28,
    signedIn = 29,
    submissions = 30,
    comments = 31,
    notifications = 32,
    assistantSearch = 33,
    assistant = 34,
};

/// The destination of `rawValue`, or nothing outside 0 to 34.
inline std::optional<ApplicationRouterDestination> applicationRouterDestination(qint64 rawValue) {
    if (rawValue < 0 || rawValue > 34)
        return std::nullopt;
    return static_cast<ApplicationRouterDestination>(rawValue);
}

} // namespace ferrolin
