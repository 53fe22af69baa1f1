// The keys of the small context a caller hands the router with a destination, by the integer
// that crosses the router's interface. Each destination reads the keys it needs and treats a
// value of another type than its key's as missing.
#pragma once

#include <QtGlobal>

#include <optional>

namespace ferrolin {

enum class ApplicationRouterContextKey : qint64 {
    reserved0 = 0,
    feedSource = 1,             // FeedSource
    feedItem = 2,               // the content or video item
    feedItemId = 3,             // qint64
    isContentId = 4,            // bool
    scrollToTop = 5,            // any value: presence counts
    url = 6,                    // QUrl
    delegate = 7,               // the tool-bar actions or the profile editor's delegate
    reaction = 8,               // ReactionModel
    reactions = 9,              // QList<ReactionModel>
    profileModel = 10,          // ProfileModel
    profileId = 11,             // qint64
    resetPasswordToken = 12,    // QString
    program = 13,               // Program
    programs = 14,              // QList<Program>
    programId = 15,             // qint64
    navigationController = 16,  // std::shared_ptr<ui::ViewController>
    fromSwitchTeams = 17,       // read by no destination
    completion = 18,            // std::function<void(bool)>
    triggeredFromSettings = 19, // bool
    bookmarkSorting = 20,       // BookmarkSorting
    location = 21,              // QString
    campaignToken = 22,         // QString
    sessionId = 23,             // QString
    isSsoSession = 24,          // any value: presence counts
    submissionState = 25,       // SubmissionSummaryContentState
    commentsUrl = 26,           // QUrl
    feedFilterType = 27,        // QString
    reserved28 = 28,
    assistantSubject = 29, // QString
};

/// The key of `rawValue`, or nothing outside 0 to 29.
inline std::optional<ApplicationRouterContextKey> applicationRouterContextKey(qint64 rawValue) {
    if (rawValue < 0 || rawValue > 29)
        return std::nullopt;
    return static_cast<ApplicationRouterContextKey>(rawValue);
}

} // namespace ferrolin
