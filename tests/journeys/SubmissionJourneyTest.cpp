// The member's posts from the running app: from the submit tab's note button the composer
// opens (or, for a link handed to the submit destination, with the link's preview), the member
// writes a note, chooses channels through channel selection and posts, through the app's own
// router, screens and upload pipeline against the test service; the posted note is then among
// the member's posts in review, and counted in the figures.
#include "tests/journeys/JourneyTest.h"
#include "tests/support/AppTestEnvironment.h"
#include "tests/support/HeldAnswer.h"
#include "tests/support/Settle.h"
#include "tests/support/Tap.h"
#include "tests/support/WaitFor.h"

#include "Lib/Persister.h"
#include "Lib/SessionCache.h"
#include "Modules/Submission/Landing/SubmissionLandingViewController.h"
#include "Modules/Submission/SubmissionChannelCell.h"
#include "Modules/Submission/SubmissionChannelsViewController.h"
#include "Modules/Submission/SubmissionColorSelectorView.h"
#include "Modules/Submission/SubmissionIdentityViewController.h"
#include "Modules/Submission/SubmissionModuleController.h"
#include "Modules/Submission/SubmissionViewController.h"
#include "Modules/Submission/ZRAddLinkViewController.h"
#include "Views/ContentShortListItemView.h"
#include "Views/FloatingAlertView.h"
#include "Views/ShortList/ShortListView.h"
#include "Views/Submission/SubmissionStatisticsRowView.h"
#include "Views/Submission/SubmissionsShortListItemView.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/DownloadButton.h"
#include "platform/ui/KeyboardFocus.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StackView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QJsonDocument>
#include <QPainter>
#include <QScrollBar>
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

    /// The composer of a link handed to the submit destination, once the link's preview shows.
    SubmissionViewController* openLinkComposer() {
        if (!router()->navigate(
                ApplicationRouterDestination::submit,
                ApplicationRouterTypedContext{{ApplicationRouterContextKey::url,
                                               QUrl(u"https://northwind.example/depot"_qs)}}))
            return nullptr;
        auto* composer = waitForComposer();
        if (!composer || !waitFor([&] { return !composer->contentView()->isHidden(); }))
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

    /// Changes the member's stored profile once it has arrived.
    static void changeProfile(const std::function<void(ProfileModel&)>& change) {
        ASSERT_TRUE(waitFor([] { return SessionCache::sharedInstance().profile().has_value(); }));
        ProfileModel profile = *SessionCache::sharedInstance().profile();
        change(profile);
        SessionCache::sharedInstance().setProfile(profile);
    }

    /// A note with `text` to the first channel, ready to post.
    SubmissionViewController* writeNote(const QString& text) {
        SubmissionViewController* composer = openNoteComposer();
        if (!composer)
            return nullptr;
        typeInto(composer->descriptionTextView(), text);
        chooseFirstChannel(composer);
        return composer;
    }

    /// Taps the bar's left button (the way back) of the selected stack.
    void tapBack() {
        ASSERT_TRUE(waitFor([&] { return !selectedStack()->isTransitioning(); }));
        window()->layoutIfNeeded();
        ui::Button* leftmost = nullptr;
        for (ui::Button* button : selectedStack()->navigationBar()->findChildren<ui::Button*>())
            if (button->isVisible() &&
                (!leftmost || button->convertTo(QPointF(), nullptr).x() <
                                  leftmost->convertTo(QPointF(), nullptr).x()))
                leftmost = button;
        ASSERT_TRUE(leftmost);
        testsupport::tap(*window(), *leftmost);
    }

    /// The alert on top, once it is titled `title`.
    ui::AlertController* waitForAlert(const QString& title) {
        ui::AlertController* alert = nullptr;
        waitFor([&] {
            alert = dynamic_cast<ui::AlertController*>(router()->topMostVisibleViewController());
            return alert && alert->title() == title;
        });
        return alert && alert->title() == title ? alert : nullptr;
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
    auto* composer = openLinkComposer();
    ASSERT_TRUE(composer) << "the preview arrived";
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

// A link title as long as the field takes wraps onto further lines and the field grows with
// it: its first line stays in sight under the preview, and the description moves down.
TEST_F(SubmissionJourneyTest, AFullLinkTitleShowsWholeUnderThePreview) {
    auto* composer = openLinkComposer();
    ASSERT_TRUE(composer);
    SubmissionTextView* title = composer->titleTextView();
    const QString full =
        u"Warehouse Maintenance Workforce Wins Northwind Award for Wide Walkways"_qs;
    ASSERT_EQ(full.size(), 70);
    window()->layoutIfNeeded();
    testsupport::tapAt(*window(), title->convertTo(title->bounds().center(), nullptr));
    QTest::keyClick(title->textView()->textEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(title->textView()->textEdit(), full);
    ASSERT_EQ(title->textView()->text(), full);
    window()->layoutIfNeeded();

    QTextEdit* edit = title->textView()->textEdit();
    EXPECT_EQ(edit->verticalScrollBar()->value(), 0) << "the first line scrolled away";
    EXPECT_EQ(edit->verticalScrollBar()->maximum(), 0) << "a line is out of sight";
    ui::View* content = composer->contentView();
    EXPECT_GE(title->convertTo(QPointF(), nullptr).y(),
              content->convertTo(QPointF(0, content->bounds().height()), nullptr).y());
    EXPECT_GE(composer->descriptionTextView()->frame().top(), title->frame().bottom());
}

// The organisation's own articles live on a numeric host with a port: such a link is taken as
// the link it is, and the composer opens with its preview.
TEST_F(SubmissionJourneyTest, ALinkOnANumericHostWithAPortIsTakenFromTheLinkSheet) {
    ASSERT_TRUE(router()->navigate(ApplicationRouterDestination::submit));
    auto* landing = waitForTopScreen<SubmissionLandingViewController>();
    ASSERT_TRUE(landing);
    window()->layoutIfNeeded();
    testsupport::tap(*window(), *landing->linkButton());
    auto* sheet = waitForTopScreen<ZRAddLinkViewController>();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() != nullptr; }));
    const QString link =
        QString::fromStdString(service().baseUrl()) + u"/news/lisbon-harbour-depot-opens"_qs;
    QTest::keyClicks(QApplication::focusWidget(), link);
    const size_t before = service().requestsTo("POST", "/api/v2/link_previews").size();
    testsupport::settle();
    testsupport::tap(*window(), *sheet->addLinkButton());
    auto* composer = waitForComposer();
    ASSERT_TRUE(composer) << "the link was refused: " << sheet->invalidLinkLabel()->isHidden();
    ASSERT_TRUE(waitFor(
        [&] { return service().requestsTo("POST", "/api/v2/link_previews").size() > before; }));
    EXPECT_NE(service()
                  .requestsTo("POST", "/api/v2/link_previews")
                  .back()
                  .body.find("lisbon-harbour-depot-opens"),
              std::string::npos);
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
    auto* landing = openSubmitTab();
    ASSERT_TRUE(landing);
    EXPECT_TRUE(waitFor([&] {
        return !inReview(*landing).isEmpty() &&
               inReview(*landing).front() == u"Depot barbecue on Saturday"_qs;
    })) << inReview(*landing).join(u" | "_qs).toStdString();
    EXPECT_EQ(inReview(*landing).size(), 3);
    // The figures come in their own answer, which may follow the lists'.
    EXPECT_TRUE(waitFor([&] { return figure(*landing, u"Posts in review"_qs) == u"3"_qs; }))
        << figure(*landing, u"Posts in review"_qs).toStdString();
}

TEST_F(SubmissionJourneyTest, AMemberWhoLeavesTheNameScreenAndKeepsThePostCanStillSendIt) {
    changeProfile([](ProfileModel& profile) {
        profile.lastName.reset();
        profile.displayName.reset();
    });
    SubmissionViewController* composer = writeNote(u"Depot open day"_qs);
    ASSERT_TRUE(composer);
    tapPost(composer);
    ASSERT_TRUE(waitForTopScreen<SubmissionIdentityViewController>());

    // Back from the name screen, then Cancel on the question: the post stays.
    tapBack();
    ui::AlertController* question = waitForAlert(u"Leaving the editor"_qs);
    ASSERT_TRUE(question);
    answerAlert(u"Cancel"_qs);
    ASSERT_EQ(waitForComposer(), composer);
    EXPECT_TRUE(waitFor([&] { return composer->postBarButtonItem()->isEnabled(); }))
        << "the post can be sent again";

    tapPost(composer);
    EXPECT_TRUE(waitForTopScreen<SubmissionIdentityViewController>())
        << "a second tap asks for the name again";
}

TEST_F(SubmissionJourneyTest, APrivateProfileIsToldOnceAndMaySayNotAgain) {
    const QString dontShowKey =
        QString::fromLatin1(SubmissionModuleController::Constants::dontShowPrivacyModalKey);
    Persister::shared().setBool(false, dontShowKey);
    changeProfile([](ProfileModel& profile) { profile.privateProfile = true; });
    SubmissionViewController* composer = writeNote(u"Depot open day"_qs);
    ASSERT_TRUE(composer);
    const size_t before = service().requestsTo("POST", "/api/v2/submissions").size();
    tapPost(composer);

    ui::AlertController* notice = waitForAlert(u"Profile privacy"_qs);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->message(), u"As a private user your name and profile image will still be "
                                 u"shown, but your profile will remain inaccessible"_qs);
    std::vector<QString> answers;
    for (const auto& action : notice->actions())
        answers.push_back(action->title());
    EXPECT_EQ(answers,
              (std::vector<QString>{u"Don't show this again"_qs, u"Proceed"_qs, u"Cancel"_qs}));
    answerAlert(u"Don't show this again"_qs);
    EXPECT_EQ(postedBody(before).value(u"description").toString(), u"Depot open day"_qs);
    EXPECT_TRUE(Persister::shared().boolean(dontShowKey));

    // The next post goes out without the notice.
    ASSERT_TRUE(waitForTopScreen<SubmissionLandingViewController>());
    composer = writeNote(u"Quiz night"_qs);
    ASSERT_TRUE(composer);
    tapPost(composer);
    EXPECT_EQ(postedBody(before + 1).value(u"description").toString(), u"Quiz night"_qs);
}

TEST_F(SubmissionJourneyTest, ANoticeDueOverAnotherScreenComesOverTheComposerWhichStillPosts) {
    Persister::shared().setBool(
        false, QString::fromLatin1(SubmissionModuleController::Constants::dontShowPrivacyModalKey));
    changeProfile([](ProfileModel& profile) { profile.privateProfile = true; });
    SubmissionViewController* composer = writeNote(u"Depot open day"_qs);
    ASSERT_TRUE(composer);
    const size_t before = service().requestsTo("POST", "/api/v2/submissions").size();

    // The member opens channel selection before the membership check has answered: the
    // notice waits until the composer is back on top.
    tapPost(composer);
    ui::View* sendTo = composer->sendToView();
    testsupport::tapAt(*window(), sendTo->convertTo(sendTo->bounds().center(), nullptr));
    ASSERT_TRUE(waitForAlert(u"Profile privacy"_qs));
    EXPECT_EQ(dynamic_cast<SubmissionViewController*>(selectedStack()->topViewController()),
              composer);

    // Cancel, then keep the post: it can still be sent, and Proceed sends it.
    answerAlert(u"Cancel"_qs);
    ASSERT_TRUE(waitForAlert(u"Leaving the editor"_qs));
    answerAlert(u"Cancel"_qs);
    ASSERT_EQ(waitForComposer(), composer);
    EXPECT_TRUE(waitFor([&] { return composer->postBarButtonItem()->isEnabled(); }));
    tapPost(composer);
    ASSERT_TRUE(waitForAlert(u"Profile privacy"_qs));
    answerAlert(u"Proceed"_qs);
    EXPECT_EQ(postedBody(before).value(u"description").toString(), u"Depot open day"_qs);
}

TEST_F(SubmissionJourneyTest, TheNotesFieldsTakeTheirWholeLimitsInTheirPlaceholderGreys) {
    SubmissionViewController* composer = openNoteComposer();
    ASSERT_TRUE(composer);
    SubmissionTextView* title = composer->titleTextView();
    SubmissionTextView* note = composer->descriptionTextView();
    const auto placeholderAlpha = [](SubmissionTextView* field) {
        return field->textView()->textEdit()->palette().color(QPalette::PlaceholderText).alphaF();
    };
    EXPECT_NEAR(placeholderAlpha(title), 0.2, 0.01);
    EXPECT_NEAR(placeholderAlpha(note), 0.4, 0.01);

    typeInto(title, QString(45, u'a'));
    EXPECT_EQ(title->textView()->text(), QString(40, u'a'));

    // An emoji (two UTF-16 units, one character) that just reaches the limit is taken, as the
    // input method hands it over.
    typeInto(note, QString(139, u'b'));
    QTextEdit* edit = note->textView()->textEdit();
    QInputMethodEvent emoji;
    emoji.setCommitString(u"\U0001F600"_qs);
    QApplication::sendEvent(edit, &emoji);
    const QString full = QString(139, u'b') + u"\U0001F600"_qs;
    EXPECT_EQ(note->textView()->text(), full);
    QTest::keyClicks(edit, u"c"_qs);
    EXPECT_EQ(note->textView()->text(), full) << "over the limit";

    // Everything selected and deleted.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(note->textView()->text(), QString());
}

TEST_F(SubmissionJourneyTest, TheChosenNoteColourGrowsItsMarkAndGlowsInItsColour) {
    SubmissionViewController* composer = openNoteComposer();
    ASSERT_TRUE(composer);
    SubmissionColorSelectorView* selector = composer->colorSelectorView();
    window()->layoutIfNeeded();
    ASSERT_EQ(selector->swatches().size(), 3u);
    // Three swatches and their spacing with 10 points either side, centred.
    EXPECT_DOUBLE_EQ(selector->swatches().front()->frame().x(),
                     (selector->bounds().width() - (3 * 40 + 2 * 6 + 2 * 10)) / 2);

    const auto tapSwatch = [&](int item) {
        ui::View* swatch = selector->swatches()[size_t(item)];
        testsupport::tapAt(*window(), swatch->convertTo(swatch->bounds().center(), nullptr));
    };
    tapSwatch(1);
    SubmissionColorSelectorCell* chosen = selector->swatches()[1];
    GradientView* mark = chosen->selectionView();
    EXPECT_TRUE(selector->isMarked(1));
    EXPECT_FALSE(mark->isHidden());
    EXPECT_TRUE(mark->transform().isIdentity()) << "grown to full size";
    EXPECT_EQ(mark->blendMode(), QPainter::CompositionMode_Overlay);
    EXPECT_EQ(mark->colors(), (std::vector<ui::Color>{ui::Color(0, 0, 0, 128 / 255.0),
                                                      ui::Color(1, 1, 1, 136 / 255.0)}));
    EXPECT_EQ(mark->cornerRadius(), 15);
    EXPECT_EQ(chosen->shadow().color, ui::Color::rgb255(0xF2, 0xA9, 0x3B));
    EXPECT_DOUBLE_EQ(chosen->shadow().opacity, 0.8);
    EXPECT_EQ(chosen->shadow().offset, QPointF(0, 3));

    // Another choice collapses the first mark, which is hidden once its animation has ended.
    tapSwatch(2);
    EXPECT_FALSE(selector->isMarked(1));
    EXPECT_EQ(mark->transform(), QTransform::fromScale(0.01, 0.01));
    EXPECT_DOUBLE_EQ(chosen->shadow().opacity, 0);
    EXPECT_TRUE(waitFor([&] { return mark->isHidden(); }));
    EXPECT_TRUE(selector->isMarked(2));
}

TEST_F(SubmissionJourneyTest, APostBeingSentCannotBeStoppedAndTheLandingLoadsAgainOnceItIsIn) {
    // The service keeps the post's answer until the test lets it go.
    const testsupport::HeldAnswer held;
    service().route("POST", "/api/v2/submissions", held.holding(seededAnswers()));

    SubmissionViewController* composer = writeNote(u"Depot open day"_qs);
    ASSERT_TRUE(composer);
    const auto landingRequests = [] {
        return service().requestsTo("GET", "/api/v2/profiles/5/submission_stats").size() +
               service().requestsTo("GET", "/api/v2/submissions/summary").size();
    };
    tapPost(composer);
    auto* landing = waitForTopScreen<SubmissionLandingViewController>();
    ASSERT_TRUE(landing);
    const auto uploadRow = [&]() -> SubmissionsShortListItemView* {
        ShortListView* uploads = landing->submissionsShortListView();
        const auto rows = uploads->itemViews();
        return uploads->isHidden() || rows.empty()
                   ? nullptr
                   : qobject_cast<SubmissionsShortListItemView*>(rows[0]);
    };
    ASSERT_TRUE(waitFor([&] {
        return uploadRow() && uploadRow()->statusLabel()->text() == u"Submitting post..."_qs;
    })) << "the upload shows on the landing";
    const size_t loadedBefore = landingRequests();

    // The stop is not offered while the post itself is on its way: it shows, greyed.
    window()->layoutIfNeeded();
    ui::DownloadButton* stop = uploadRow()->progressButton();
    EXPECT_FALSE(stop->isEnabled());
    QImage shown(stop->grab().toImage().size(), QImage::Format_RGB32);
    shown.fill(Qt::white); // the row's own background
    QPainter(&shown).drawPixmap(0, 0, stop->grab());
    int tinted = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (const QColor pixel = shown.pixelColor(x, y); pixel.blue() > pixel.red() + 20)
                ++tinted;
    EXPECT_EQ(tinted, 0) << "no part of the stop in the accent colour";
    testsupport::tapAt(*window(), stop->convertTo(stop->bounds().center(), nullptr));
    ASSERT_TRUE(testsupport::waitForQueuedCalls());
    EXPECT_TRUE(uploadRow()) << "a post being sent is not taken away";

    held.release();
    EXPECT_TRUE(waitFor([&] { return landing->submissionsShortListView()->isHidden(); }))
        << "the row leaves once the service took the post";
    EXPECT_TRUE(waitFor([&] { return landingRequests() >= loadedBefore + 2; }))
        << "the member's posts and figures are asked for again";
}

} // namespace

// A note by the keyboard alone, from the submit tab: Tab to its note button and Return, the
// title and the text with Tab between them (a title takes no tab), Tab to the send-to line and
// Return, Return on the focused first channel and Return on Done, then Tab to Post and Return.
TEST_F(SubmissionJourneyTest, AMemberPostsANoteByTheKeyboardAlone) {
    ui::KeyboardFocus& focus = window()->keyboardFocus();
    const auto tabTo = [&](const std::function<bool()>& reached) {
        for (int step = 0; step < 40 && !reached(); ++step)
            pressKey(Qt::Key_Tab);
        return reached();
    };
    ASSERT_TRUE(router()->navigate(ApplicationRouterDestination::submit));
    auto* landing = waitForTopScreen<SubmissionLandingViewController>();
    ASSERT_TRUE(landing);
    window()->layoutIfNeeded();
    ASSERT_TRUE(tabTo([&] { return focus.focusedView() == landing->noteButton(); }));
    pressKey(Qt::Key_Return);
    SubmissionViewController* composer = waitForComposer();
    ASSERT_TRUE(composer);

    ui::TextView* title = composer->titleTextView()->textView();
    ui::TextView* text = composer->descriptionTextView()->textView();
    if (!composer->titleTextView()->isHidden()) {
        ASSERT_TRUE(tabTo([&] { return title->isFirstResponder(); }));
        QTest::keyClicks(QApplication::focusWidget(), u"Lunch"_qs);
        pressKey(Qt::Key_Tab);
        EXPECT_EQ(title->text(), u"Lunch"_qs) << "no tab typed";
    }
    ASSERT_TRUE(tabTo([&] { return text->isFirstResponder(); }));
    QTest::keyClicks(QApplication::focusWidget(), u"Harbour lunch on Friday"_qs);
    ASSERT_TRUE(tabTo([&] { return focus.focusedView() == composer->sendToView(); }));
    pressKey(Qt::Key_Return);
    auto* channels = waitForTopScreen<SubmissionChannelsViewController>();
    ASSERT_TRUE(channels);
    ASSERT_TRUE(waitFor([&] {
        ui::TableViewCell* first = channels->tableView()->cellForRow(ui::IndexPath{});
        return first && focus.focusedView() == first;
    }));
    pressKey(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return channels->doneButton()->isEnabled(); }));
    const auto focusedTitle = [&] {
        auto* button = qobject_cast<ui::Button*>(focus.focusedView());
        return button ? button->title() : QString();
    };
    ASSERT_TRUE(tabTo([&] { return focusedTitle() == u"Done"_qs; }));
    pressKey(Qt::Key_Return);
    ASSERT_EQ(waitForComposer(), composer);
    const size_t before = service().requestsTo("POST", "/api/v2/submissions").size();
    ASSERT_TRUE(tabTo([&] { return focus.focusedView() == composer->postButton(); }));
    pressKey(Qt::Key_Return);
    const QJsonObject body = postedBody(before);
    EXPECT_EQ(body.value(u"description").toString(), u"Harbour lunch on Friday"_qs);
    EXPECT_FALSE(body.value(u"content_channel_ids_list").toString().isEmpty());
}

// The note composer reached by the keyboard rings its first field without editing it: nothing
// is first responder and "Submit:Description:tap" waits for the member. A typed character
// begins editing and is the first one typed, and sends it; so does a click in the other field.
TEST_F(SubmissionJourneyTest, TheComposerReachedByKeysBeginsEditingOnlyAtTheMembersKeyOrClick) {
    ASSERT_TRUE(router()->navigate(ApplicationRouterDestination::submit));
    auto* landing = waitForTopScreen<SubmissionLandingViewController>();
    ASSERT_TRUE(landing);
    window()->layoutIfNeeded();
    ASSERT_TRUE(pressUntil([&] { return focusedView() == landing->noteButton(); }));
    const qsizetype editingTaps =
        testsupport::queuedAnalyticsEvents(u"Submit:Description:tap"_qs).size();
    pressKey(Qt::Key_Return);
    SubmissionViewController* composer = waitForComposer();
    ASSERT_TRUE(composer);
    ui::TextView* title = composer->titleTextView()->textView();
    ui::TextView* text = composer->descriptionTextView()->textView();
    ui::TextView* first = title->isVisible() ? title : text;
    ASSERT_TRUE(waitFor([&] { return focusedView() == first; })) << "the first field is ringed";
    testsupport::settle();
    ASSERT_TRUE(testsupport::waitForTrackedEvents());
    EXPECT_FALSE(title->isFirstResponder());
    EXPECT_FALSE(text->isFirstResponder());
    EXPECT_EQ(testsupport::queuedAnalyticsEvents(u"Submit:Description:tap"_qs).size(), editingTaps);

    pressKey(Qt::Key_L);
    EXPECT_TRUE(first->isFirstResponder());
    EXPECT_EQ(first->text(), u"l"_qs);
    EXPECT_TRUE(nextEvent(u"Submit:Description:tap"_qs, editingTaps));
    if (first != text) {
        clickOn(*text);
        EXPECT_TRUE(text->isFirstResponder()) << "a click begins editing at once";
        EXPECT_TRUE(nextEvent(u"Submit:Description:tap"_qs, editingTaps + 1));
    }
}

// Each time editing of a field of the composer begins, the title's included, a click into it
// sends "Submit:Description:tap": into the description, the title, the description again, three
// times; a click into the field that already edits begins nothing and sends nothing.
TEST_F(SubmissionJourneyTest, AClickIntoEitherFieldSendsTheEditingEventEachTimeEditingBegins) {
    SubmissionViewController* composer = openNoteComposer();
    ASSERT_TRUE(composer);
    ui::TextView* title = composer->titleTextView()->textView();
    ui::TextView* text = composer->descriptionTextView()->textView();
    ASSERT_TRUE(title->isVisible()) << "a note has a title";
    ASSERT_TRUE(testsupport::waitForTrackedEvents());
    const auto sent = [] {
        return testsupport::queuedAnalyticsEvents(u"Submit:Description:tap"_qs).size();
    };
    const qsizetype before = sent();
    for (ui::TextView* field : {text, title, text}) {
        clickOn(*field);
        EXPECT_TRUE(field->isFirstResponder());
    }
    // The app tracks through the pool's queue, which the test's marker does not go through:
    // wait for the three, then for anything later, which must add none.
    EXPECT_TRUE(waitFor([&] { return sent() >= before + 3; }));
    clickOn(*text);
    ASSERT_TRUE(testsupport::waitForTrackedEvents());
    EXPECT_EQ(sent(), before + 3);
    // What the member types goes into the field clicked last.
    QTest::keyClicks(QApplication::focusWidget(), u"Harbour"_qs);
    EXPECT_EQ(text->text(), u"Harbour"_qs);
    EXPECT_EQ(title->text(), QString());
}
