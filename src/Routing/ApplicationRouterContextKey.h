// The keys of the small context a caller hands the router with a destination. Each key carries
// the type of its value, so a value that its destinations would read as another type, and so
// take as missing, does not compile. Across the router's interface a key is the integer of its
// case; the share extension uses the same integers, so they never change.
#pragma once

#include <QtContainerFwd>
#include <QtGlobal>

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class QString;
class QUrl;

namespace ui {
class ViewController;
}

namespace ferrolin {

class FeedSource;
class ProfileModel;
class Program;
class ReactionModel;
class ToolBarActionsController;
class ZRFeedContentItem;
enum class BookmarkSorting;
enum class SubmissionSummaryContentState;

struct ApplicationRouterContextKey;

/// A key of the router's context whose values have type `Value`. Only the table of keys makes
/// them.
template <class Value> class ApplicationRouterContextKeyOf {
public:
    /// The key's integer, as the wire context holds it.
    constexpr qint64 rawValue() const { return rawValue_; }
    template <std::integral Integer> explicit constexpr operator Integer() const {
        return Integer(rawValue_);
    }

private:
    friend struct ApplicationRouterContextKey;
    template <class Case>
    requires std::is_enum_v<Case>
    explicit constexpr ApplicationRouterContextKeyOf(Case keyCase) : rawValue_(qint64(keyCase)) {}

    qint64 rawValue_;
};

struct ApplicationRouterContextKey {
    /// Every key by its integer, those that no destination reads included.
    enum class Case : qint64 {
        reserved0 = 0,
        feedSource = 1,
        feedItem = 2,
        feedItemId = 3,
        isContentId = 4,
        scrollToTop = 5,
        url = 6,
        delegate = 7,
        reaction = 8,
        reactions = 9,
        profileModel = 10,
        profileId = 11,
        resetPasswordToken = 12,
        program = 13,
        programs = 14,
        programId = 15,
        navigationController = 16,
        fromSwitchTeams = 17,
        completion = 18,
        triggeredFromSettings = 19,
        bookmarkSorting = 20,
        location = 21,
        campaignToken = 22,
        sessionId = 23,
        isSsoSession = 24,
        submissionState = 25,
        commentsUrl = 26,
        feedFilterType = 27,
        reserved28 = 28,
        assistantSubject = 29,
    };

    // The share extension names the keys by these integers: they never change.
    static_assert(qint64(Case::reserved0) == 0);
    static_assert(qint64(Case::feedSource) == 1);
    static_assert(qint64(Case::feedItem) == 2);
    static_assert(qint64(Case::feedItemId) == 3);
    static_assert(qint64(Case::isContentId) == 4);
    static_assert(qint64(Case::scrollToTop) == 5);
    static_assert(qint64(Case::url) == 6);
    static_assert(qint64(Case::delegate) == 7);
    static_assert(qint64(Case::reaction) == 8);
    static_assert(qint64(Case::reactions) == 9);
    static_assert(qint64(Case::profileModel) == 10);
    static_assert(qint64(Case::profileId) == 11);
    static_assert(qint64(Case::resetPasswordToken) == 12);
    static_assert(qint64(Case::program) == 13);
    static_assert(qint64(Case::programs) == 14);
    static_assert(qint64(Case::programId) == 15);
    static_assert(qint64(Case::navigationController) == 16);
    static_assert(qint64(Case::fromSwitchTeams) == 17);
    static_assert(qint64(Case::completion) == 18);
    static_assert(qint64(Case::triggeredFromSettings) == 19);
    static_assert(qint64(Case::bookmarkSorting) == 20);
    static_assert(qint64(Case::location) == 21);
    static_assert(qint64(Case::campaignToken) == 22);
    static_assert(qint64(Case::sessionId) == 23);
    static_assert(qint64(Case::isSsoSession) == 24);
    static_assert(qint64(Case::submissionState) == 25);
    static_assert(qint64(Case::commentsUrl) == 26);
    static_assert(qint64(Case::feedFilterType) == 27);
    static_assert(qint64(Case::reserved28) == 28);
    static_assert(qint64(Case::assistantSubject) == 29);

    template <class Value> using Of = ApplicationRouterContextKeyOf<Value>;

    static constexpr Of<FeedSource> feedSource{Case::feedSource};
    /// Content items of every kind, videos included (read as videos by the native player).
    static constexpr Of<std::shared_ptr<ZRFeedContentItem>> feedItem{Case::feedItem};
    static constexpr Of<qint64> feedItemId{Case::feedItemId};
    static constexpr Of<bool> isContentId{Case::isContentId};
    /// Read by presence alone.
    static constexpr Of<bool> scrollToTop{Case::scrollToTop};
    static constexpr Of<QUrl> url{Case::url};
    /// The tool-bar actions of the content screen.
    static constexpr Of<std::shared_ptr<ToolBarActionsController>> delegate{Case::delegate};
    static constexpr Of<ReactionModel> reaction{Case::reaction};
    static constexpr Of<QList<ReactionModel>> reactions{Case::reactions};
    static constexpr Of<ProfileModel> profileModel{Case::profileModel};
    static constexpr Of<qint64> profileId{Case::profileId};
    static constexpr Of<QString> resetPasswordToken{Case::resetPasswordToken};
    static constexpr Of<Program> program{Case::program};
    static constexpr Of<QList<Program>> programs{Case::programs};
    static constexpr Of<qint64> programId{Case::programId};
    /// The controller that presents, or the stack that pushes, what the destination opens.
    static constexpr Of<std::shared_ptr<ui::ViewController>> navigationController{
        Case::navigationController};
    static constexpr Of<bool> fromSwitchTeams{Case::fromSwitchTeams};
    static constexpr Of<std::function<void(bool)>> completion{Case::completion};
    static constexpr Of<bool> triggeredFromSettings{Case::triggeredFromSettings};
    static constexpr Of<BookmarkSorting> bookmarkSorting{Case::bookmarkSorting};
    /// Where the member opened it from, for analytics.
    static constexpr Of<QString> location{Case::location};
    static constexpr Of<QString> campaignToken{Case::campaignToken};
    static constexpr Of<QString> sessionId{Case::sessionId};
    /// Read by presence alone: false marks a single sign-on session too.
    static constexpr Of<bool> isSsoSession{Case::isSsoSession};
    static constexpr Of<SubmissionSummaryContentState> submissionState{Case::submissionState};
    static constexpr Of<QUrl> commentsUrl{Case::commentsUrl};
    static constexpr Of<QString> feedFilterType{Case::feedFilterType};
    static constexpr Of<QString> assistantSubject{Case::assistantSubject};

    /// The case of `rawValue`, or nothing outside 0 to 29.
    static constexpr std::optional<Case> fromRawValue(qint64 rawValue) {
        if (rawValue < 0 || rawValue > qint64(Case::assistantSubject))
            return std::nullopt;
        return static_cast<Case>(rawValue);
    }
};

} // namespace ferrolin
