// The member's posts from the running app: from the submit tab's note button the composer
// opens (or, for a link handed to the submit destination, with the link's preview), the member
// writes a note, chooses channels through channel selection and posts, through the app's own
// router, screens and upload pipeline against the test service; the posted note is then among
// the member's posts in review, and counted in the figures.
#include "tests/journeys/JourneyTest.h"
#include "tests/support/Tap.h"

#include "Lib/SessionCache.h"
#include "Modules/Submission/Landing/SubmissionLandingViewController.h"
#include "Modules/Submission/SubmissionChannelCell.h"
#include "Modules/Submission/SubmissionChannelsViewController.h"
#include "Modules/Submission/SubmissionIdentityViewController.h"
#include "Modules/Submission/SubmissionViewController.h"
#include "Modules/Submission/ZRAddLinkViewController.h"
#include "Views/ContentShortListItemView.h"
#include "Views/FloatingAlertView.h"
#include "Views/ShortList/ShortListView.h"
#include "Views/Submission/SubmissionStatisticsRowView.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QJsonDocument>
#include <QTest>
#include <QTextEdit>

using namespace ferrolin;
using namespace journeys;

namespace {

class SubmissionJourneyTest : public JourneyTest {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        startSignedIn();
    }

    /// A new note's composer, opened as the member does: the submit tab, then its note button.
    SubmissionViewController* openNoteComposer() {
        if (!router()->navigate(ApplicationRouterDestination::submit))
            return nullptr;
        auto* landing = waitForTopScreen<SubmissionLandingViewController>();
        if (!landing)
            return nullptr;
        window()->layoutIfNeeded();
        testsupport::tap(*window(), *landing->noteButton());
        return waitForComposer();
    }

    /// The composer, once its push has ended and its sections are laid out.
    SubmissionViewController* waitForComposer() {
        auto* composer = waitForTopScreen<SubmissionViewController>();
        if (composer && !waitFor([&] {
                window()->layoutIfNeeded();
                return composer->sendToView()->frame().width() > 0 &&
                       !selectedStack()->isTransitioning();
            }))
            return nullptr;
        return composer;
    }

    /// Types `text` into `field` as the member does: a click, then the keys.
    void typeInto(SubmissionTextView* field, const QString& text) {
        window()->layoutIfNeeded();
        testsupport::tapAt(*window(), field->convertTo(field->bounds().center(), nullptr));
        QTest::keyClicks(field->textView()->textEdit(), text);
    }

    /// Chooses the first stored channel on channel selection, opened from the send-to line.
    void chooseFirstChannel(SubmissionViewController* composer) {
        window()->layoutIfNeeded();
        ui::View* sendTo = composer->sendToView();
        testsupport::tapAt(*window(), sendTo->convertTo(sendTo->bounds().center(), nullptr));
        auto* channels = waitForTopScreen<SubmissionChannelsViewController>();
        ASSERT_TRUE(channels);
        ASSERT_TRUE(waitFor([&] {
            channels->tableView()->layoutIfNeeded();
            return !channels->tableView()->visibleCells().empty();
        }));
        EXPECT_FALSE(channels->doneButton()->isEnabled());
        ui::TableViewCell* first = channels->tableView()->visibleCells().front();
        testsupport::tapAt(*window(), first->convertTo(first->bounds().center(), nullptr));
        EXPECT_TRUE(waitFor([&] { return channels->doneButton()->isEnabled(); }));
        channels->doneTapped();
        ASSERT_EQ(waitForComposer(), composer);
    }

    void tapPost(SubmissionViewController* composer) {
        window()->layoutIfNeeded();
        testsupport::tap(*window(), *composer->postButton());
    }

    QJsonObject postedBody(size_t before) {
        EXPECT_TRUE(waitFor(
            [&] { return service().requestsTo("POST", "/api/v2/submissions").size() > before; }));
        const auto sent = service().requestsTo("POST", "/api/v2/submissions");
        return QJsonDocument::fromJson(QByteArray::fromStdString(sent.back().body)).object();
    }

    /// The number the submit tab's figures show beside `description`, "" when none does.
    static QString figure(SubmissionLandingViewController& landing, const QString& description) {
        for (ui::View* view : landing.statisticsStackView()->arrangedSubviews()) {
            auto* row = qobject_cast<SubmissionStatisticsRowView*>(view);
            if (row &&
                row->descriptionLabel()->text().compare(description, Qt::CaseInsensitive) == 0)
                return row->numberLabel()->text();
        }
        return QString();
    }
    /// The titles of the posts the submit tab lists as in review.
    static QStringList inReview(SubmissionLandingViewController& landing) {
        QStringList titles;
        for (ShortListItemView* row : landing.inReviewShortListView()->itemViews())
            if (auto* post = qobject_cast<ContentShortListItemView*>(row))
                titles << post->titleLabel()->text();
        return titles;
    }

    bool toastSays(const QString& text) {
        return waitFor([&] {
            FloatingAlertView* toast = ZRStatusAlertController::shared().floatingAlertView();
            return toast && toast->superview() && toast->messageLabel()->text() == text;
        });
    }
};

TEST_F(SubmissionJourneyTest, AMemberPostsANoteInTheProgramsColourToAChosenChannel) {
    auto* composer = openNoteComposer();
    ASSERT_TRUE(composer);
    EXPECT_FALSE(composer->postButton()->isEnabled()) << "a note needs its text";
    EXPECT_FALSE(composer->colorSelectorView()->isHidden());
    EXPECT_EQ(composer->colorSelectorView()->colors(),
              (QStringList{u"#1D4E89"_qs, u"#F2A93B"_qs, u"#3BA55C"_qs}));

    typeInto(composer->descriptionTextView(), u"  Harbour lunch on Friday  "_qs);
    EXPECT_TRUE(waitFor([&] { return composer->postButton()->isEnabled(); }));
    composer->colorSelectorView()->selectItem(1);
    chooseFirstChannel(composer);
    EXPECT_TRUE(composer->sendToView()->sendToLabel()->text().startsWith(u"Send To: "_qs));

    const size_t before = service().requestsTo("POST", "/api/v2/submissions").size();
    tapPost(composer);
    tapPost(composer); // while the first is on its way: ignored
    const QJsonObject body = postedBody(before);
    EXPECT_EQ(body.value(u"description").toString(), u"Harbour lunch on Friday"_qs);
    EXPECT_EQ(body.value(u"color").toString(), u"#F2A93B"_qs);
    EXPECT_EQ(body.value(u"content_type").toString(), u"note"_qs);
    EXPECT_FALSE(body.value(u"content_channel_ids_list").toString().isEmpty());
    EXPECT_TRUE(toastSays(u"Your post has been submitted!"_qs));
    EXPECT_EQ(service().requestsTo("POST", "/api/v2/submissions").size(), before + 1)
        << "posted once";
    EXPECT_TRUE(waitFor([&] { return !shownController<SubmissionViewController>(root()); }))
        << "the composer closed when the post was handed over";
}

TEST_F(SubmissionJourneyTest, AMemberPostsALinkWithItsPreview) {
    ASSERT_TRUE(router()->navigate(
        ApplicationRouterDestination::submit,
        ApplicationRouterTypedContext{
            {ApplicationRouterContextKey::url, QUrl(u"https://northwind.example/depot"_qs)}}));
    auto* composer = waitForComposer();
    ASSERT_TRUE(composer);
    ASSERT_TRUE(waitFor([&] { return !composer->contentView()->isHidden(); }))
        << "the preview arrived";
    EXPECT_EQ(composer->titleTextView()->textView()->text(), u"Lisbon harbour depot opens"_qs);
    EXPECT_TRUE(composer->postButton()->isEnabled());
    chooseFirstChannel(composer);

    const size_t before = service().requestsTo("POST", "/api/v2/submissions").size();
    tapPost(composer);
    const QJsonObject body = postedBody(before);
    EXPECT_EQ(body.value(u"title").toString(), u"Lisbon harbour depot opens"_qs);
    EXPECT_TRUE(body.value(u"url").toString().endsWith(u"/news/lisbon-harbour-depot-opens"_qs));
    EXPECT_TRUE(body.value(u"thumbnail_url").toString().endsWith(u"operations-harbour.jpg"_qs));
    EXPECT_FALSE(body.contains(u"content_type"));
}

TEST_F(SubmissionJourneyTest, LeavingAChangedNoteAsksBeforeItIsDiscarded) {
    auto* composer = openNoteComposer();
    ASSERT_TRUE(composer);
    typeInto(composer->descriptionTextView(), u"Draft"_qs);
    composer->backTapped();
    auto* question = waitForTopScreen<ui::AlertController>();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->title(), u"Leaving the editor"_qs);
    ASSERT_EQ(question->actions().size(), 2u);
    testsupport::tap(*window(), *question->buttonFor(question->actions()[1].get()));
    EXPECT_TRUE(waitFor([&] { return !shownController<SubmissionViewController>(root()); }));
}

TEST_F(SubmissionJourneyTest, AMemberWithoutALastNameGivesItBeforeTheNoteGoesOut) {
    ASSERT_TRUE(waitFor([] { return SessionCache::sharedInstance().profile().has_value(); }));
    ProfileModel nameless = *SessionCache::sharedInstance().profile();
    nameless.lastName.reset();
    nameless.displayName.reset();
    SessionCache::sharedInstance().setProfile(nameless);

    auto* composer = openNoteComposer();
    ASSERT_TRUE(composer);
    typeInto(composer->descriptionTextView(), u"Depot open day"_qs);
    chooseFirstChannel(composer);
    const size_t before = service().requestsTo("POST", "/api/v2/submissions").size();
    tapPost(composer);

    auto* names = waitForTopScreen<SubmissionIdentityViewController>();
    ASSERT_TRUE(names);
    ASSERT_TRUE(
        waitFor([&] { return names->nextButton() && !selectedStack()->isTransitioning(); }));
    EXPECT_EQ(names->titleLabel()->text(), u"What's your name?"_qs);
    EXPECT_EQ(names->firstNameField()->text(), u"Dana"_qs);
    EXPECT_FALSE(names->nextButton()->isEnabled());
    window()->layoutIfNeeded();
    testsupport::tapAt(*window(), names->lastNameField()->convertTo(
                                      names->lastNameField()->bounds().center(), nullptr));
    QTest::keyClicks(QApplication::focusWidget(), u" Moreno "_qs);
    EXPECT_TRUE(waitFor([&] { return names->nextButton()->isEnabled(); }));
    testsupport::tap(*window(), *names->nextButton());

    ASSERT_TRUE(waitFor([] { return !service().requestsTo("PUT", "/api/v2/profiles/5").empty(); }));
    const QJsonObject saved =
        QJsonDocument::fromJson(QByteArray::fromStdString(
                                    service().requestsTo("PUT", "/api/v2/profiles/5").back().body))
            .object();
    EXPECT_EQ(saved.value(u"last_name").toString(), u"Moreno"_qs) << "trimmed";
    EXPECT_EQ(saved.value(u"display_name").toString(), u"Dana Moreno"_qs)
        << "a profile without a display name gets one from the names";
    const QJsonObject body = postedBody(before);
    EXPECT_EQ(body.value(u"description").toString(), u"Depot open day"_qs);
}

TEST_F(SubmissionJourneyTest, APostedNoteIsInReviewAmongTheMembersPostsAndCounted) {
    auto* composer = openNoteComposer();
    ASSERT_TRUE(composer);
    typeInto(composer->descriptionTextView(), u"Depot barbecue on Saturday"_qs);
    chooseFirstChannel(composer);
    const size_t before = service().requestsTo("POST", "/api/v2/submissions").size();
    tapPost(composer);
    postedBody(before);
    ASSERT_TRUE(waitFor([&] { return !shownController<SubmissionViewController>(root()); }));
    ASSERT_TRUE(waitFor([] { return service().answeredEveryRequest(); }));

    // The member comes back to the submit tab in a new start of the app: what the service
    // lists now holds the note.
    stopApp();
    startApp();
    ASSERT_TRUE(waitFor([&] { return tabBar() != nullptr; }));
    ASSERT_TRUE(waitFor([&] {
        const std::optional<QList<Tab>>& tabs = tabBar()->enabledTabs();
        return tabs && tabs->contains(Tab::submit) &&
               tabBar()->viewControllers().size() == size_t(tabs->size());
    }));
    ASSERT_TRUE(router()->navigate(ApplicationRouterDestination::submit));
    auto* landing = waitForTopScreen<SubmissionLandingViewController>();
    ASSERT_TRUE(landing);
    EXPECT_TRUE(waitFor([&] {
        return !inReview(*landing).isEmpty() &&
               inReview(*landing).front() == u"Depot barbecue on Saturday"_qs;
    })) << inReview(*landing).join(u" | "_qs).toStdString();
    EXPECT_EQ(inReview(*landing).size(), 3);
    EXPECT_EQ(figure(*landing, u"Posts in review"_qs), u"3"_qs);
}

} // namespace
