// What the submit tab's landing shows for its answers: the statistics panel's one state and
// texts, the post lists by state and which of them show, and the upload rows and their list:
// texts and buttons per upload state, following their own upload's notifications.
#include "API/ZRJSONDecoder.h"
#include "Models/SubmissionState.h"
#include "Views/Submission/SubmissionLandingStatisticsViewModel.h"
#include "Views/Submission/SubmissionLandingSummaryViewModel.h"
#include "Views/Submission/SubmissionsShortListItemView.h"
#include "Views/Submission/SubmissionsShortListViewModel.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/support/TemporaryContainer.h"
#include "tools/test-service/ServiceUrl.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <map>

using namespace ferrolin;

namespace {

// Only turns the bytes into a string. Descriptions such as "Posts%20out" stay percent-encoded
// here, because decoding them is the model's work and is what some cases check.
SubmissionStatistics::Row row(qint64 count, const char* description) {
    return {count, QString::fromUtf8(description)};
}

enum class Panel { loading, normal, empty };

// Reads the three hidden flags as one value. The check for exactly one visible panel doesn't stop
// the test, so with a broken model the result is the first match in this order, and `loading`
// would also stand for no panel at all.
Panel panelOf(const SubmissionLandingStatisticsViewModel& model) {
    const int shown = int(!model.isLoadingStateHidden) + int(!model.isNormalStateHidden) +
                      int(!model.isEmptyStateHidden);
    EXPECT_EQ(shown, 1) << "exactly one panel";
    return !model.isNormalStateHidden  ? Panel::normal
           : !model.isEmptyStateHidden ? Panel::empty
                                       : Panel::loading;
}

// The order of precedence: own rows, if there are any, win even over an error. Otherwise an error
// puts its title in the empty panel. Without an error an answer leads to the empty panel with the
// invitation, and the loading panel is left for having neither answer nor error.
TEST(SubmissionLandingViewModelsTest, TheStatisticsPanelShowsOneStateForEachAnswer) {
    using Rows = std::optional<std::vector<SubmissionStatistics::Row>>;
    // Passing {} makes a group absent, while an empty vector makes it present but empty. The model
    // treats the two differently: with a program row of 7 "posts", absent own rows would show "7
    // posts" as the empty title, and empty own rows show no title.
    const auto statistics = [](Rows user, Rows program) {
        return std::optional(SubmissionStatistics{std::move(user), std::move(program)});
    };
    const ZRAPIError failure(u"The service is down"_qs);
    const QString invitation = u"To get started pick a content type below"_qs;
    struct Case {
        const char* name;
        std::optional<SubmissionStatistics> statistics;
        std::optional<ZRAPIError> error;
        Panel panel;
        // Absent means that the model must leave that text absent, not set it to an empty string.
        std::optional<QString> count, headline, emptyTitle, emptyDescription;
    };
    const Case cases[] = {
        {"nothing yet", std::nullopt, std::nullopt, Panel::loading, {}, {}, {}, {}},
        {"failed", std::nullopt, failure, Panel::empty, {}, {}, {}, failure.title()},
        {"own figures",
         statistics(std::vector{row(3, "A"), row(5, "B"), row(0, "C")}, {}),
         std::nullopt,
         Panel::normal,
         u"3"_qs,
         u"A"_qs,
         {},
         {}},
        {"own figures win over an error",
         statistics(std::vector{row(-2, "Posts%20out")}, {}),
         failure,
         Panel::normal,
         u"-2"_qs,
         u"Posts out"_qs,
         {},
         {}},
        {"program figure",
         statistics({}, std::vector{row(1500, "posts%20this%20month"), row(9, "x")}),
         std::nullopt,
         Panel::empty,
         {},
         {},
         u"1500 posts this month"_qs,
         invitation},
        // A finished answer without own figures is never left loading. The program's figure
        // stands in only when the member's own figures are absent, not when they are empty.
        {"empty own rows, program figure",
         statistics(std::vector<SubmissionStatistics::Row>{}, std::vector{row(7, "posts")}),
         std::nullopt,
         Panel::empty,
         {},
         {},
         {},
         invitation},
        {"empty own rows, program figure and an error",
         statistics(std::vector<SubmissionStatistics::Row>{}, std::vector{row(7, "posts")}),
         failure,
         Panel::empty,
         {},
         {},
         {},
         failure.title()},
        {"empty own rows, no program rows",
         statistics(std::vector<SubmissionStatistics::Row>{}, std::nullopt),
         std::nullopt,
         Panel::empty,
         {},
         {},
         {},
         invitation},
        {"no rows at all",
         statistics({}, std::vector<SubmissionStatistics::Row>{}),
         std::nullopt,
         Panel::empty,
         {},
         {},
         {},
         invitation},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The four content type labels are checked in each case too, because they don't depend on
        // the answer.
        const SubmissionLandingStatisticsViewModel model(test.statistics, test.error);
        EXPECT_EQ(panelOf(model), test.panel);
        EXPECT_EQ(model.postsCount, test.count);
        EXPECT_EQ(model.postsTitle, test.headline);
        EXPECT_EQ(model.emptyTitleLabel, test.emptyTitle);
        EXPECT_EQ(model.emptyDescriptionLabel, test.emptyDescription);
        EXPECT_EQ(
            QStringList({model.imageLabel, model.videoLabel, model.linkLabel, model.noteLabel}),
            QStringList({u"IMAGE"_qs, u"VIDEO"_qs, u"LINK"_qs, u"NOTE"_qs}));
    }
    const SubmissionLandingStatisticsViewModel figures(
        statistics(std::vector{row(3, "A"), row(5, "B"), row(0, "C")}, {}), std::nullopt);
    // The first own row, 3 "A", is the headline and is left out here. The others keep their order,
    // and a count of 0 is still listed.
    EXPECT_EQ(figures.statisticsRows, (std::vector<SubmissionLandingStatisticsViewModel::Row>{
                                          {u"5"_qs, u"B"_qs}, {u"0"_qs, u"C"_qs}}));
    // With one own row the headline uses it up, and what remains is an empty list.
    const SubmissionLandingStatisticsViewModel single(statistics(std::vector{row(1, "A")}, {}),
                                                      std::nullopt);
    ASSERT_TRUE(single.statisticsRows);
    EXPECT_TRUE(single.statisticsRows->empty()) << "present, not absent";
}

class SubmissionLandingListsTest : public testsupport::ContainerTest {
protected:
    /// The seeded summary with its lists replaced: `lists` names, per state, which seeded
    /// elements each holds ("published:0" is the seeded first published post, "question" the
    /// home feed's first question).
    static SubmissionSummary summary(const std::map<QString, QStringList>& lists) {
        // Takes its posts from the test service's seed files and puts them through the real
        // decoder, so the lists are built from JSON in the form the service uses.
        const QJsonObject seeded = seededJson("api/v2/submissions/summary-101.json");
        QJsonValue question;
        for (const QJsonValue element :
             seededJson("api/v2/feeds/home-101-page1.json")[u"feed"_qs].toArray())
            if (element[u"type"_qs] == u"question"_qs && question.isNull())
                question = element;
        QJsonObject body;
        // Writes all four keys, also for states the test doesn't name, which get an empty array. A
        // test therefore has to list just the states it cares about.
        for (const QString& state :
             {u"published"_qs, u"pending"_qs, u"scheduled"_qs, u"archived"_qs}) {
            QJsonArray list;
            for (const QString& name : lists.count(state) ? lists.at(state) : QStringList()) {
                // The part before the colon is the seeded list to take from, which need not be the
                // state being filled: "pending:0" can go into the published list. "question" has
                // no colon and so no second part, which is why it is tested for before parts[1] is
                // read.
                const QStringList parts = name.split(u':');
                list.append(parts[0] == u"question"_qs
                                ? question
                                : seeded[parts[0]].toArray()[parts[1].toInt()]);
            }
            body[state] = list;
        }
        return ZRJSONDecoder().decode<SubmissionSummary>(body);
    }
    // Text that doesn't parse gives an empty object, not an error. A damaged seed file would
    // therefore show up as missing posts in the checks below.
    static QJsonObject seededJson(const char* file) {
        return QJsonDocument::fromJson(
                   QByteArray::fromStdString(testservice::ServiceUrl::seededFile(file)))
            .object();
    }
    // Titles of the visible rows, not of all entries. A list that is still loading gives the same
    // empty result as one without rows, so tell them apart through allItems. The rows must be
    // content rows: the result of the cast is used without a check.
    static std::vector<QString> titles(const ShortListViewModel& list) {
        std::vector<QString> result;
        for (const auto& item : list.visibleItems().value_or(ShortListViewModel::Items()))
            result.push_back(
                std::dynamic_pointer_cast<ContentShortListItemViewModel>(item)->title.string());
        return result;
    }
};

TEST_F(SubmissionLandingListsTest, EachStateHasItsListAndOnlyListsWithPostsShow) {
    // Built without a summary: the lists have absent entries, and none of the optional sections
    // shows before there is an answer.
    const SubmissionLandingSummaryViewModel loading;
    EXPECT_FALSE(loading.yourPostsShortListViewModel->allItems);
    EXPECT_FALSE(loading.displayInReviewSection || loading.displayScheduledSection ||
                 loading.displayArchivedSection);

    // The published list has five entries to check where reading stops, and questions stand in two
    // other lists because they are valid feed elements that are no posts.
    const SubmissionLandingSummaryViewModel model(summary({
        {u"published"_qs,
         {u"published:0"_qs, u"published:1"_qs, u"published:2"_qs, u"published:3"_qs,
          u"pending:0"_qs}},
        {u"pending"_qs, {u"question"_qs}},
        {u"scheduled"_qs, {u"question"_qs, u"scheduled:0"_qs}},
        {u"archived"_qs, {u"archived:0"_qs}},
    }));
    EXPECT_EQ(model.yourPostsShortListViewModel->allItems->size(), 4u)
        << "three shown and one that offers See All; the fifth is not read";
    EXPECT_EQ(titles(*model.yourPostsShortListViewModel),
              (std::vector<QString>{u"Photo contest: the coast at dawn"_qs,
                                    u"Book club: December's pick"_qs,
                                    u"Quiz night for the food bank"_qs}));
    // The fourth entry exists for this: 4 entries against 3 visible rows bring up See All, so the
    // model needs to read no further to know that there is more.
    EXPECT_FALSE(model.yourPostsShortListViewModel->moreButtonIsHidden());
    ASSERT_TRUE(model.inReviewShortListViewModel->allItems);
    EXPECT_TRUE(model.inReviewShortListViewModel->allItems->empty())
        << "a question is no post: present and empty, not loading";
    EXPECT_FALSE(model.displayInReviewSection);
    EXPECT_EQ(titles(*model.scheduledShortListViewModel),
              (std::vector<QString>{u"Holiday opening hours"_qs}))
        << "the question left out, the post after it kept";
    EXPECT_TRUE(model.displayScheduledSection);
    EXPECT_TRUE(model.displayArchivedSection);
    EXPECT_TRUE(model.archivedShortListViewModel->moreButtonIsHidden());

    // Holds a plain pointer into `model`, which outlives the loop below.
    struct Title {
        const ShortListViewModel* list;
        const char* title;
        SubmissionSummaryContentState state;
    };
    for (const Title& expected : {
             Title{model.yourPostsShortListViewModel.get(), "YOUR POSTS",
                   SubmissionSummaryContentState::published},
             Title{model.inReviewShortListViewModel.get(), "IN REVIEW",
                   SubmissionSummaryContentState::pending},
             Title{model.scheduledShortListViewModel.get(), "SCHEDULED",
                   SubmissionSummaryContentState::scheduled},
             Title{model.archivedShortListViewModel.get(), "ARCHIVED",
                   SubmissionSummaryContentState::archived},
         }) {
        EXPECT_EQ(expected.list->title, QString::fromLatin1(expected.title));
        // The state is what an owner can use to tell which list See All belongs to. The cast also
        // checks the type, as each of the four lists has to be a SummaryShortListViewModel.
        EXPECT_EQ(dynamic_cast<const SummaryShortListViewModel*>(expected.list)->state,
                  expected.state);
        EXPECT_EQ(expected.list->moreButtonTitle, u"SEE ALL"_qs);
    }
    // The text for a list without posts is set for the member's published posts. The list in
    // review has none, and its section doesn't show when it is empty.
    EXPECT_EQ(model.yourPostsShortListViewModel->emptyTitle, u"No recent activity"_qs);
    EXPECT_TRUE(model.inReviewShortListViewModel->emptyTitle.isEmpty());
}

/// Who the upload rows tell of their buttons.
class RecordingUploadDelegate : public SubmissionsShortListItemViewDelegate {
public:
    void stopUpload(const SubmissionContent& content) override {
        calls.emplace_back("stop", content.id);
    }
    void cancelUpload(const SubmissionContent& content) override {
        calls.emplace_back("cancel", content.id);
    }
    void retryUpload(const SubmissionContent& content) override {
        calls.emplace_back("retry", content.id);
    }
    // One list for all three kinds of call, so that a test checks their order as well as which
    // post each was about.
    std::vector<std::pair<std::string, QUuid>> calls;
};

// Makes a new id on each call, so two uploads with the same texts still count as different posts.
// An absent state stands for an upload that has not reported anything yet.
SubmissionContent upload(std::optional<SubmissionState> state,
                         std::optional<QString> title = std::nullopt,
                         std::optional<QString> description = std::nullopt) {
    SubmissionContent content;
    content.id = QUuid::createUuid();
    content.type = SubmissionContentType::video;
    content.title = std::move(title);
    content.description = std::move(description);
    content.state = std::move(state);
    return content;
}

// Sends the notification that upload rows listen for. The centre is shared, so the id in it is
// what ties it to a row. The state is a QVariant and not a SubmissionState so that a test can also
// post a value of the wrong type.
void postState(const SubmissionContent& content, const QVariant& state) {
    foundation::NotificationCenter::defaultCenter().post(
        QString::fromLatin1(SubmissionStateNotification::name), nullptr,
        {{QString::fromLatin1(SubmissionStateNotification::idKey), content.uuidString()},
         {QString::fromLatin1(SubmissionStateNotification::stateKey), state}});
}

TEST(SubmissionUploadRowTest, EachUploadStateHasItsStatusAndButtons) {
    struct Case {
        const char* name;
        std::optional<SubmissionState> state;
        const char* status;
        // One flag for three buttons: Cancel and Retry show together, and the progress button
        // shows exactly when they don't.
        bool failedButtons;
        ui::DownloadButton::State button;
        // The share sent, kept within 0 and 1. 5000000 of 20000000 gives 0.25, 3000 of 1000 would
        // be 3 and is held at 1, and 300 of 0 gives 0 without dividing by the missing total.
        double progress;
    };
    const Case cases[] = {
        {"no state yet", std::nullopt, "Compressing...", false, ui::DownloadButton::State::waiting,
         0},
        {"compressing", SubmissionState::compressing(), "Compressing...", false,
         ui::DownloadButton::State::waiting, 0},
        {"uploading", SubmissionState::videoUploading(5000000, 20000000), "5 MB / 20 MB", false,
         ui::DownloadButton::State::progress, 0.25},
        // A total the upload does not know yet, or one smaller than what was sent, never shows
        // a figure outside 0 to 1.
        {"uploading, no total", SubmissionState::videoUploading(300, 0), "300 bytes / Zero KB",
         false, ui::DownloadButton::State::progress, 0},
        {"uploading, past the total", SubmissionState::videoUploading(3000, 1000), "3 KB / 1 KB",
         false, ui::DownloadButton::State::progress, 1},
        {"submitting", SubmissionState::submitting(), "Submitting post...", false,
         ui::DownloadButton::State::waiting, 0},
        {"failed", SubmissionState::failed(ZRAPIError(u"x"_qs)), "Upload incomplete", true,
         ui::DownloadButton::State::waiting, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The empty weak pointer means nobody listens to the buttons. A row has to be built and
        // show its state all the same.
        const auto model = std::make_shared<SubmissionsShortListItemViewModel>(
            upload(test.state), std::weak_ptr<SubmissionsShortListItemViewDelegate>());
        std::unique_ptr<ShortListItemView> view(SubmissionsShortListItemView::make(model));
        // make returns the base type, and the checked cast followed by the assertion ends the test
        // if another kind of row, or none, comes back.
        auto* row = dynamic_cast<SubmissionsShortListItemView*>(view.get());
        ASSERT_TRUE(row);
        // Sizes are written in decimal units, so 5000000 bytes read as 5 MB and 3000 bytes as 3
        // KB.
        EXPECT_EQ(row->statusLabel()->text(), QString::fromUtf8(test.status));
        EXPECT_EQ(row->cancelButton()->isHidden(), !test.failedButtons);
        EXPECT_EQ(row->retryButton()->isHidden(), !test.failedButtons);
        EXPECT_EQ(row->progressButton()->isHidden(), test.failedButtons);
        // Checked for a failed upload as well, where the button is hidden: it has to be back to
        // waiting, with no progress left on it.
        EXPECT_EQ(row->progressButton()->buttonState(), test.button);
        EXPECT_DOUBLE_EQ(row->progressButton()->stopDownloadButton()->progress(), test.progress);
        EXPECT_EQ(row->retryButton()->titleLabel()->text(), u"RETRY UPLOAD"_qs);
    }
}

// The fallback goes by whether a text is present, not by whether it has characters. An empty title
// is thus used as it is, even when there is a description.
TEST(SubmissionUploadRowTest, TitlesFallBackToTheDescriptionThenToNoDescription) {
    const std::weak_ptr<SubmissionsShortListItemViewDelegate> none;
    EXPECT_EQ(SubmissionsShortListItemViewModel(upload({}, u"T"_qs, u"D"_qs), none).title->string(),
              u"T"_qs);
    EXPECT_EQ(SubmissionsShortListItemViewModel(upload({}, {}, u"D"_qs), none).title->string(),
              u"D"_qs);
    EXPECT_EQ(SubmissionsShortListItemViewModel(upload({}), none).title->string(),
              u"No Description"_qs);
    EXPECT_EQ(SubmissionsShortListItemViewModel(upload({}, u""_qs, u"D"_qs), none).title->string(),
              QString())
        << "an empty title counts as present";
}

TEST(SubmissionUploadRowTest, ARowFollowsItsOwnUploadAndHandsItsTapsOn) {
    // The test holds the strong reference. The model takes its delegate as a weak pointer, so this
    // has to live until the last tap.
    const auto delegate = std::make_shared<RecordingUploadDelegate>();
    const SubmissionContent mine = upload(SubmissionState::compressing());
    std::unique_ptr<ShortListItemView> view(SubmissionsShortListItemView::make(
        std::make_shared<SubmissionsShortListItemViewModel>(mine, delegate)));
    auto* row = static_cast<SubmissionsShortListItemView*>(view.get());

    // Neither of these may change the row: the first carries another post's id, the second the
    // right id but a string in place of a state. They are posted together and checked once, as the
    // text stays the same after both.
    postState(upload({}), QVariant::fromValue(SubmissionState::submitting()));
    postState(mine, QVariant(u"not a state"_qs));
    EXPECT_EQ(row->statusLabel()->text(), u"Compressing..."_qs) << "another post's, or no state";
    postState(mine, QVariant::fromValue(SubmissionState::videoUploading(5000000, 20000000)));
    EXPECT_EQ(row->statusLabel()->text(), u"5 MB / 20 MB"_qs);
    // A tap on the progress button during an upload asks for a stop. The row only hands the
    // request on; its text changes when a notification with the new state arrives.
    row->progressButton()->sendActions(ui::ControlEvent::TouchUpInside);
    postState(mine, QVariant::fromValue(SubmissionState::failed(ZRAPIError(u"x"_qs))));
    EXPECT_EQ(row->statusLabel()->text(), u"Upload incomplete"_qs);
    // Checked before the buttons are used, as they were hidden until the failure was posted to
    // this row, which was built while compressing.
    EXPECT_FALSE(row->cancelButton()->isHidden());
    row->cancelButton()->sendActions(ui::ControlEvent::TouchUpInside);
    row->retryButton()->sendActions(ui::ControlEvent::TouchUpInside);
    // The ids show that each call carried this row's own post, and the order is that of the three
    // taps.
    EXPECT_EQ(delegate->calls, (std::vector<std::pair<std::string, QUuid>>{
                                   {"stop", mine.id}, {"cancel", mine.id}, {"retry", mine.id}}));
}

TEST(SubmissionUploadRowTest, TheUploadsListShowsEveryUploadUpToAHundred) {
    // Titles each row with its index, so a row's title tells its place in the list. The rows have
    // no state and no delegate, as neither matters for counting them.
    const auto rows = [](int count) {
        SubmissionsShortListViewModel::Rows result;
        for (int index = 0; index < count; ++index)
            result.push_back(std::make_shared<SubmissionsShortListItemViewModel>(
                upload({}, QString::number(index)),
                std::weak_ptr<SubmissionsShortListItemViewDelegate>()));
        return result;
    };
    const SubmissionsShortListViewModel two(rows(2));
    EXPECT_EQ(two.title, u"UPLOAD IN PROGRESS"_qs);
    EXPECT_FALSE(two.titleIcon.isNull());
    // Both uploads show and the button stays hidden, since nothing is left out.
    EXPECT_EQ(two.visibleItems()->size(), 2u);
    EXPECT_EQ(
        std::dynamic_pointer_cast<SubmissionsShortListItemViewModel>(two.visibleItems()->at(1))
            ->title->string(),
        u"1"_qs);
    EXPECT_TRUE(two.moreButtonIsHidden());
    // One over the limit: 100 rows show, and the one left over brings up the see-more button.
    const SubmissionsShortListViewModel many(rows(101));
    EXPECT_EQ(many.visibleItems()->size(), 100u);
    EXPECT_FALSE(many.moreButtonIsHidden());
    // An empty but present set of rows, so this is the empty state and not the loading one. It has
    // no icon, text, prompt or button of its own.
    const SubmissionsShortListViewModel none(SubmissionsShortListViewModel::Rows{});
    EXPECT_TRUE(none.emptyIcon.isNull());
    EXPECT_TRUE(none.emptyTitle.isEmpty());
    EXPECT_FALSE(none.emptyPrompt);
    EXPECT_TRUE(none.emptyActionButtonIsHidden);
}

} // namespace
