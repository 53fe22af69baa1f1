// The profile screens given hostile answers by the service: broken, ill-typed, oversized or
// odd bodies and failed requests for the profile, the followed channels and the two short
// lists. Each section either shows what it can or gives up with its placeholder dimmed and
// a toast, the member's stored profile stays as it was, and the screen stays usable.
#include "tests/journeys/ProfileJourneyTest.h"

#include "API/ZRAPIClient.h"
#include "Models/ProfileModel.h"
#include "Views/FloatingAlertView.h"
#include "Views/Profile/UserInformation/UserInformationFieldView.h"
#include "Views/ShortListLoadableSection.h"
#include "Views/ZRStatusAlertController.h"
#include "platform/ui/ShimmeringView.h"
#include "tests/support/TestServiceValues.h"
#include "tools/test-service/SeededRoutes.h"
#include "tools/test-service/ServiceUrl.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <memory>
#include <mutex>
#include <ostream>

using namespace ferrolin;
using namespace journeys;

namespace {

// Which of the screen's four requests gets the hostile answer. The value picks the request path in
// pathOf, the view in sectionOf and the test for a loaded model in hasModel, so a new value needs
// a case in all three.
enum class Section { profile, following, bookmarks, activity };

/// What a section does with the answer.
enum class Outcome {
    failed, // the placeholder dims and a toast shows
    shown,  // the section takes a model
};

// One row of the table below and the parameter of one test. A row fills either `body` or
// `failure`; SetUp looks at `failure` first, and a row with neither would make it call an empty
// std::function, which throws.
struct HostileAnswer {
    const char* name;
    qint64 member; // whose profile the screen shows
    Section section;
    /// The answer's body (used when `failure` is empty).
    std::function<std::string()> body;
    // Handed to service().fail for the section's path. When it is set, `body` is not called at
    // all, which is why those rows leave `body` as {}.
    std::optional<testservice::Failure> failure;
    // Decides what the test waits for: the dimmed placeholder and the toast, or a model in the
    // section's view model.
    Outcome outcome;
    /// Further checks of the screen once the section has settled.
    std::function<void(ProfileViewController&)> check;
};

// Test names and failure messages name a case, not its bytes.
void PrintTo(const HostileAnswer& answer, std::ostream* out) {
    *out << answer.name;
}

// Builds the path that SetUp makes hostile, for example "/api/v2/profiles/34/contents/following"
// for the followed channels of member 34. It has to equal the path the screen asks for; otherwise
// the screen would get the seeded answer and the row would test nothing.
std::string pathOf(Section section, qint64 member) {
    const std::string profile = "/api/v2/profiles/" + std::to_string(member);
    switch (section) {
    case Section::profile:
        return profile;
    case Section::following:
        return profile + "/contents/following";
    case Section::bookmarks:
        return profile + "/contents/bookmarked";
    case Section::activity:
        return profile + "/contents/submitted";
    }
    // Each enumerator returns inside the switch. This line gives a value outside them a defined
    // result instead of running off the end of the function.
    return profile;
}

std::string json(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

/// The seeded profile of `member` as `edit` leaves its one entry.
std::function<std::string()> profileBody(qint64 member,
                                         std::function<void(QJsonObject&)> edit = {}) {
    // The table is built during static initialisation, so the work is put off until SetUp calls
    // this function, when service() can give its base URL. Both values are captured by copy
    // because the parameters are gone by then.
    return [member, edit] {
        const std::string seeded = testservice::ServiceUrl::seededFile(
            "api/v2/profiles/" + std::to_string(member) + ".json", service().baseUrl());
        // Qt's JSON accessors don't report a missing key or a wrong type: they yield empty values.
        // A seeded file without a "profiles" array would therefore reach `edit` as an object with
        // no fields.
        QJsonObject entry =
            QJsonDocument::fromJson(QByteArray::fromStdString(seeded))[u"profiles"_qs]
                .toArray()
                .first()
                .toObject();
        // The row that serves member 34's profile under member 5's path passes no edit, and
        // calling an empty std::function would throw.
        if (edit)
            edit(entry);
        // Puts the entry back into the usual envelope, a "profiles" array of one, so the edited
        // fields are the sole departure from a sound answer.
        return json(QJsonObject{{u"profiles"_qs, QJsonArray{entry}}});
    };
}

/// A short-list page of the seeded bookmarks' first item, as `edit` leaves it, and, with
/// `keepSecond`, the second one unchanged.
std::function<std::string()> shortListBody(std::function<void(QJsonObject&)> edit,
                                           bool keepSecond = false) {
    // Put off until SetUp, like profileBody. With an edit that does nothing this is a sound
    // short-list page, which the FollowingNotACarousel row serves where a carousel feed is
    // expected.
    return [edit, keepSecond] {
        const std::string seeded = testservice::ServiceUrl::seededFile(
            "api/v2/feeds/bookmarks-101.json", service().baseUrl());
        const QJsonArray items =
            QJsonDocument::fromJson(QByteArray::fromStdString(seeded))[u"contents"_qs].toArray();
        // toObject() returns a copy, and so does the look-up of "attributes" on the next line.
        // Edits to the copy don't reach `first` by themselves.
        QJsonObject first = items.at(0).toObject();
        QJsonObject attributes = first[u"attributes"_qs].toObject();
        edit(attributes);
        // Stores the edited copy back; without this line the page would carry the unedited item.
        first[u"attributes"_qs] = attributes;
        QJsonArray page{first};
        // The second item stays sound, so a row can show that one bad item doesn't cost its
        // neighbour its place in the list.
        if (keepSecond)
            page.append(items.at(1));
        return json(QJsonObject{{u"contents"_qs, page}});
    };
}

// A body that needs no seeded data. The text is captured by copy, and each call returns a fresh
// copy of it.
std::function<std::string()> fixed(std::string body) {
    return [body] { return body; };
}

// The answer carries status 200, so it is the amount of data, not the status, that has to make the
// section give up.
testservice::Failure oversized() {
    testservice::Failure failure =
        testsupport::failure(testservice::Failure::Kind::OversizedStream, 200);
    // 50 * 1024 * 1024 is 52,428,800 bytes.
    failure.bodyBytes = 50u * 1024 * 1024;
    return failure;
}

/// Text a member's field may hold: markup, an object replacement character, and a great deal
/// of it.
QString hostileText() {
    // The 42 characters of markup stand in front of the 200,000 letters, so a text cut to its
    // maximum length still begins with them and the checks can use startsWith.
    return u"<b>Dana</b><img src=\"file:///etc/passwd\">\uFFFC"_qs + QString(200000, u'W');
}

/// A real job title of many words, more lines than a narrow row's few.
QString longJobTitle() {
    // It has to fit within the length at which job titles are cut, because its row expects the
    // label to hold the text unchanged.
    return u"Interim Senior Vice President and General Manager, Global Supply Chain Planning, "
           u"Logistics, Warehousing and Customer Fulfilment Operations for Europe, the Middle "
           u"East, Africa and the Asia-Pacific Region (Northern and Western Territories)"_qs;
}

/// `label` shows its whole text, every line of it.
void expectWhole(const ui::Label& label) {
    // Two independent signs: the label's own word on truncation, and its frame compared with the
    // height the text needs at the label's present width. The frame is only meaningful after
    // layout, which the test forces before it runs a row's check.
    EXPECT_FALSE(label.isTruncated());
    // Half a unit of slack for rounding: if the text needs 120, a frame of 119.5 still passes.
    EXPECT_GE(label.frame().height(), label.textHeightForWidth(label.frame().width()) - 0.5);
}

// Meant for the two short lists alone: a value other than bookmarks yields the activity list, so
// callers sort out the other sections first.
ShortListView* listOf(ProfileViewController& screen, Section section) {
    return section == Section::bookmarks ? screen.bookmarkShortListView()
                                         : screen.activityShortListView();
}

// Returns the four views by their common base, through which the test reaches the loading
// placeholder of whichever section the row names.
ShortListLoadableSection* sectionOf(ProfileViewController& screen, Section section) {
    switch (section) {
    case Section::profile:
        return screen.userInformationView();
    case Section::following:
        return screen.followingCarouselView();
    case Section::bookmarks:
    case Section::activity:
        return listOf(screen, section);
    }
    return nullptr;
}

// Tells whether the section has taken a model. For the carousel and the lists it asks whether the
// optional is set, not whether it holds items, so an empty page counts as loaded and a failed one
// does not.
bool hasModel(ProfileViewController& screen, Section section) {
    switch (section) {
    case Section::profile:
        // The header has no optional to ask; its details stay hidden until a profile has been
        // taken.
        return !screen.userInformationView()->viewModel()->detailsIsHidden;
    case Section::following:
        return screen.followingCarouselView()->viewModel()->carouselViewModel->items.has_value();
    case Section::bookmarks:
    case Section::activity:
        return listOf(screen, section)->viewModel()->allItems.has_value();
    }
    return false;
}

// Dereferences `allItems`, so the list must have loaded. The test sees to that by waiting for
// hasModel before it calls a row's check.
void expectEmptyList(ProfileViewController& screen, Section section) {
    ShortListView* list = listOf(screen, section);
    EXPECT_TRUE(list->viewModel()->allItems->empty());
    EXPECT_TRUE(list->itemViews().empty());
    EXPECT_FALSE(list->emptyTitleLabel()->text().isEmpty());
}

// Defined above the table because objects in one source file are initialised in order, and several
// rows copy this one.
const testservice::Failure serverError =
    testsupport::failure(testservice::Failure::Kind::Status, 500);

// The fields are given by position: name, member, section, body, failure, outcome, check. Member 5
// is the signed-in member and 34 another one, which decides how the screen is opened and whether
// the stored profile may change.
const HostileAnswer hostileAnswers[] = {
    // The own profile's header.
    {"ProfileServerError", 5, Section::profile, {}, serverError, Outcome::failed, {}},
    {"ProfileProxyPage",
     5,
     Section::profile,
     {},
     testsupport::failure(testservice::Failure::Kind::Html, 502),
     Outcome::failed,
     {}},
    {"ProfileCutOff",
     5,
     Section::profile,
     {},
     testsupport::failure(testservice::Failure::Kind::Malformed),
     Outcome::failed,
     {}},
    {"ProfileEmptyBody",
     5,
     Section::profile,
     {},
     testsupport::failure(testservice::Failure::Kind::Empty),
     Outcome::failed,
     {}},
    {"ProfileOf50MB", 5, Section::profile, {}, oversized(), Outcome::failed, {}},
    {"ProfileNoEntries", 5, Section::profile, fixed(R"({"profiles":[]})"), {}, Outcome::failed, {}},
    {"ProfileNotAList",
     5,
     Section::profile,
     fixed(R"({"profiles":{"user_id":5}})"),
     {},
     Outcome::failed,
     {}},
    {"ProfileIdAsText",
     5,
     Section::profile,
     profileBody(5, [](QJsonObject& entry) { entry[u"user_id"_qs] = u"5"_qs; }),
     {},
     Outcome::failed,
     {}},
    {"ProfilePrivateFlagAsText",
     5,
     Section::profile,
     profileBody(5, [](QJsonObject& entry) { entry[u"private_profile"_qs] = u"no"_qs; }),
     {},
     Outcome::failed,
     {}},
    {"ProfileOfSomeoneElse", 5, Section::profile, profileBody(34), {}, Outcome::failed, {}},
    {"ProfileWithoutNames",
     5,
     Section::profile,
     profileBody(5,
                 [](QJsonObject& entry) {
                     // The two names are absent in different ways, one key missing and the other
                     // null. Both have to count as no name for the header to fall back to its
                     // placeholder.
                     entry.remove(u"first_name"_qs);
                     entry[u"last_name"_qs] = QJsonValue::Null;
                 }),
     {},
     Outcome::shown,
     [](ProfileViewController& screen) {
         EXPECT_EQ(screen.userInformationView()->nameLabel()->text(),
                   UserInformationViewModel::Constants::fullNamePlaceholder());
     }},
    {"ProfileOfHugeMarkedUpTexts",
     34,
     Section::profile,
     profileBody(34,
                 [](QJsonObject& entry) {
                     // The last name is left as seeded, so the name label holds the cut first
                     // name, a space and a normal last name.
                     entry[u"first_name"_qs] = hostileText();
                     entry[u"job_title"_qs] = hostileText();
                     entry[u"city"_qs] = hostileText();
                 }),
     {},
     Outcome::shown,
     [](ProfileViewController& screen) {
         // Shown as the text it is, markup and all, cut where the answer is read; the detail
         // row shows every line of what is left, and the screen scrolls to the header's end.
         UserInformationView* header = screen.userInformationView();
         EXPECT_TRUE(header->nameLabel()->text().startsWith(u"<b>Dana</b><img src="_qs));
         // The first name cut, then a space and the last name.
         EXPECT_LE(header->nameLabel()->text().size(), 2 * ProfileModel::MaximumLength::name + 1);
         ui::Label* position = header->positionFieldView()->label();
         EXPECT_TRUE(position->text().startsWith(u"<b>Dana</b><img src="_qs));
         // The label adds the start date to the title. For this member that is " · September
         // 2016", 17 characters, which the allowance of 20 covers.
         EXPECT_LE(position->text().size(), ProfileModel::MaximumLength::jobTitle + 20);
         expectWhole(*position);
         // The content has to reach at least the lower edge of the grown header, or its last lines
         // could not be scrolled into view.
         EXPECT_GE(screen.scrollView()->contentSize().height(), header->frame().bottom());
     }},
    {"ProfileOfALongJobTitle",
     34,
     Section::profile,
     profileBody(34,
                 [](QJsonObject& entry) {
                     entry[u"job_title"_qs] = longJobTitle();
                     // Without a start date the label holds the title alone, so the check can
                     // compare the whole text.
                     entry.remove(u"start_date"_qs);
                 }),
     {},
     Outcome::shown,
     [](ProfileViewController& screen) {
         ui::Label* position = screen.userInformationView()->positionFieldView()->label();
         EXPECT_EQ(position->text(), longJobTitle());
         expectWhole(*position);
         // Taller than four line heights, so the row has really grown to a fifth line or more and
         // the check above did not pass on a short text.
         EXPECT_GT(position->frame().height(), 4 * position->font().lineHeight());
     }},
    {"ProfileOfAbsurdDates",
     34,
     Section::profile,
     profileBody(34,
                 [](QJsonObject& entry) {
                     // A negative year here, and below a five-digit year with a February 31. Both
                     // are strings, so the field types are right and only the dates are unusable.
                     entry[u"start_date"_qs] = u"-0001-01-01T00:00:00Z"_qs;
                     entry[u"birthdate"_qs] = u"99999-02-31T00:00:00Z"_qs;
                 }),
     {},
     Outcome::shown,
     [](ProfileViewController& screen) {
         UserInformationView* header = screen.userInformationView();
         // The title stands without the " · " and date that a sound start date adds, so the bad
         // date costs only its own part of the line.
         EXPECT_EQ(header->positionFieldView()->label()->text(), u"Warehouse planner"_qs);
         // Either result is accepted: no birthday row, or a row that doesn't repeat the absurd
         // year.
         EXPECT_TRUE(header->birthdayFieldView()->isHidden() ||
                     !header->birthdayFieldView()->label()->text().contains(u"99999"_qs));
     }},
    {"AnotherMembersProfileNotFound",
     34,
     Section::profile,
     {},
     testsupport::failure(testservice::Failure::Kind::Status, 404),
     Outcome::failed,
     [](ProfileViewController& screen) {
         // The member can still leave.
         EXPECT_TRUE(screen.navigationBarView());
         // The carousel may be out of the view tree or in it without a model. What must not happen
         // is followed channels showing under a profile that was not found.
         EXPECT_FALSE(screen.followingCarouselView()->superview() &&
                      hasModel(screen, Section::following));
     }},

    // The followed channels.
    {"FollowingServerError", 5, Section::following, {}, serverError, Outcome::failed, {}},
    {"FollowingOf50MB", 5, Section::following, {}, oversized(), Outcome::failed, {}},
    {"FollowingNotACarousel",
     5,
     Section::following,
     shortListBody([](QJsonObject&) {}),
     {},
     Outcome::failed,
     {}},
    {"FollowingNothing",
     5,
     Section::following,
     fixed(R"({"feed":[]})"),
     {},
     Outcome::shown,
     [](ProfileViewController& screen) {
         // Items that are set but empty: not even the card that leads to more channels, which the
         // seeded carousel has after its followed ones.
         EXPECT_TRUE(
             screen.followingCarouselView()->viewModel()->carouselViewModel->items->empty());
     }},
    {"FollowingOfUnusableChannelIds",
     5,
     Section::following,
     fixed(
         R"({"feed":[{"type":"carousel","attributes":{"id":1901,"cards":[)"
         R"({"type":"cta","attributes":{"id":1,"subject_id":"../1004","subtype":"channel_follow",)"
         R"("title":"A","buttons":[{"button_text":"Follow","type":"submission"}]}},)"
         R"({"type":"cta","attributes":{"id":2,"subject_id":"99999999999999999999",)"
         R"("subtype":"channel_follow","title":"B","buttons":[{"button_text":"Follow","type":"submission"}]}},)"
         R"({"type":"cta","attributes":{"id":3,"subject_id":"1004","subtype":"channel_follow",)"
         R"("title":"C","buttons":[]}}]}}]})"),
     {},
     Outcome::shown,
     [](ProfileViewController& screen) {
         // Each card is dropped for its own reason: "../1004" is not a number, the id of twenty
         // nines exceeds the largest signed 64-bit value (9223372036854775807), and the third has
         // a good id but no button.
         EXPECT_TRUE(
             screen.followingCarouselView()->viewModel()->carouselViewModel->items->empty());
     }},

    // The short lists.
    {"BookmarksServerError", 5, Section::bookmarks, {}, serverError, Outcome::failed, {}},
    {"ActivityServerError", 5, Section::activity, {}, serverError, Outcome::failed, {}},
    {"BookmarksOf50MB", 5, Section::bookmarks, {}, oversized(), Outcome::failed, {}},
    {"ActivityCutOff",
     5,
     Section::activity,
     {},
     testsupport::failure(testservice::Failure::Kind::Malformed),
     Outcome::failed,
     {}},
    {"BookmarksNothing",
     5,
     Section::bookmarks,
     fixed(R"({"contents":[]})"),
     {},
     Outcome::shown,
     [](ProfileViewController& screen) { expectEmptyList(screen, Section::bookmarks); }},
    {"ActivityNotAnObject",
     5,
     Section::activity,
     fixed(R"([{"type":"content"}])"),
     {},
     Outcome::failed,
     {}},
    {"BookmarksOfIllTypedItems",
     5,
     Section::bookmarks,
     shortListBody(
         [](QJsonObject& attributes) {
             // Text where a number belongs, and on the next line a number where text belongs. The
             // item is still expected as a row, titled by its description.
             attributes[u"id"_qs] = u"1187; DROP TABLE"_qs;
             attributes[u"title"_qs] = 42;
         },
         true),
     {},
     Outcome::shown,
     [](ProfileViewController& screen) {
         // The item without a usable title shows its description instead.
         EXPECT_EQ(rowTitles(screen.bookmarkShortListView()),
                   (std::vector<QString>{u"After eighteen months of building, the new depot on "
                                         u"the Tagus handles its first ships this week."_qs,
                                         u"Two hundred volunteers, one park"_qs}));
     }},
    {"ActivityOfHugeMarkedUpTitleAndAbsurdDate",
     5,
     Section::activity,
     shortListBody([](QJsonObject& attributes) {
         attributes[u"title"_qs] = hostileText();
         attributes[u"source_name"_qs] = hostileText();
         attributes[u"published_at"_qs] = u"-271821-04-20T00:00:00Z"_qs;
     }),
     {},
     Outcome::shown,
     [](ProfileViewController& screen) {
         const std::vector<QString> titles = rowTitles(screen.activityShortListView());
         // Fatal, because front() on an empty vector is undefined. One row is expected as this
         // page was built without the second item.
         ASSERT_EQ(titles.size(), 1u);
         EXPECT_TRUE(titles.front().startsWith(u"<b>Dana</b>"_qs));
     }},
};

// Runs one hostile answer per test. The app starts against sound data first, and only then is a
// single path turned hostile, so the rest of the screen still loads normally.
class ProfileHostileAnswerJourneyTest : public ProfileJourneyTest,
                                        public ::testing::WithParamInterface<HostileAnswer> {
protected:
    void SetUp() override {
        // The start stores the member's profile from a sound answer; the screens get the
        // hostile one.
        ProfileJourneyTest::SetUp();
        // Has to come before the path turns hostile: the start asks for the member's profile too,
        // and a hostile answer to that request would leave no stored profile to compare with.
        ASSERT_TRUE(waitFor([] { return SessionCache::sharedInstance().profile().has_value(); }));
        const HostileAnswer& answer = GetParam();
        const std::string path = pathOf(answer.section, answer.member);
        if (answer.failure)
            service().fail("GET", path, *answer.failure);
        else
            serve(path, answer.body());
    }

    /// While this test runs, GET `path` answers `body`; afterwards the seeded data does.
    void serve(const std::string& path, std::string body) {
        // The fixture keeps the owning pointer and the route handler only a weak one, so the end
        // of the fixture is what switches the route back to seeded data.
        served_ = std::make_shared<const std::string>(std::move(body));
        // Loaded up front and shared with the handler, which stays registered after this function
        // and the test are over.
        auto seeded = std::make_shared<testservice::SeededRoutes>();
        std::string error;
        ASSERT_TRUE(seeded->load(buildpaths::testServiceDataDir, error)) << error;
        // Serialises look-ups in the one shared SeededRoutes object, should requests be handled at
        // the same time.
        auto lock = std::make_shared<std::mutex>();
        service().route("GET", path,
                        [served = std::weak_ptr<const std::string>(served_), seeded,
                         lock](const testservice::RecordedRequest& request) {
                            // lock() also keeps the text alive while the answer is built, even if
                            // the fixture is destroyed in the meantime.
                            if (const auto body = served.lock())
                                return testsupport::answer(200, *body);
                            std::lock_guard held(*lock);
                            const auto answer = seeded->find(request.method, request.path,
                                                             request.queryItems, request.body);
                            // Seeded bodies need the service's base URL filled in before they go
                            // out. A request the seeded data doesn't know gets a 404 with an empty
                            // object.
                            return answer
                                       ? testsupport::answer(answer->status,
                                                             testservice::ServiceUrl::fill(
                                                                 answer->body, service().baseUrl()))
                                       : testsupport::answer(404, "{}");
                        });
    }

    // Member 5 is the one signed in, whose profile is the tab; other members' profiles are opened
    // by id.
    ProfileViewController* open(qint64 member) {
        return member == 5 ? openOwnProfile() : openProfileOf(member);
    }

private:
    // Its release along with the fixture ends the hostile answer; see serve().
    std::shared_ptr<const std::string> served_;
};

TEST_P(ProfileHostileAnswerJourneyTest, TheSectionShowsWhatItCanOrGivesUpAndNothingWrongIsStored) {
    const HostileAnswer& answer = GetParam();
    // A copy, taken before the screen opens. `now` further down is a reference into the live
    // cache, so comparing two references would compare the cache with itself.
    const std::optional<ProfileModel> stored = SessionCache::sharedInstance().profile();
    ProfileViewController* screen = open(answer.member);
    ASSERT_TRUE(screen);
    ShortListLoadableSection* section = sectionOf(*screen, answer.section);
    ui::ShimmeringView* placeholder = section->loadingStateView();

    if (answer.outcome == Outcome::failed) {
        // Waits for both signs, the final alpha and the end of the shimmer. The 50 MB answers come
        // through here as well, hence the timeout for bulk answers.
        ASSERT_TRUE(testsupport::waitFor(
            [&] {
                return placeholder->alpha() == ShortListLoadableSection::loadedAlpha &&
                       !placeholder->isShimmering();
            },
            testsupport::bulkAnswerTimeoutMs))
            << "the placeholder dims";
        // Looked up without waiting, so the toast has to be up by the time the placeholder has
        // dimmed.
        FloatingAlertView* toast = ZRStatusAlertController::shared().floatingAlertView();
        ASSERT_TRUE(toast && toast->superview()) << "a toast says what went wrong";
        EXPECT_FALSE(toast->messageLabel()->text().isEmpty());
        EXPECT_FALSE(hasModel(*screen, answer.section));
    } else {
        ASSERT_TRUE(waitFor([&] { return hasModel(*screen, answer.section); }));
    }
    // Every answer is in, and the screen lays out and draws what it holds.
    ASSERT_TRUE(waitFor([&] { return service().answeredEveryRequest(); }));
    // The service having answered doesn't mean the app has handled the answers. The calls still
    // queued run first, so that layout and checks see the final state.
    ASSERT_TRUE(testsupport::waitForQueuedCalls());
    window()->layoutIfNeeded();
    EXPECT_FALSE(window()->snapshot(1).isNull());
    // A bad answer must neither close the profile nor put another screen over it.
    EXPECT_EQ(router()->topMostVisibleViewController(), screen);
    if (answer.check)
        answer.check(*screen);

    // The member's own stored profile changes only by a sound answer for the member.
    const std::optional<ProfileModel>& now = SessionCache::sharedInstance().profile();
    ASSERT_TRUE(stored && now);
    // Left out are the member's own profile rows with outcome `shown`, where the app may store
    // what it took, such as missing names. Rows for member 34 stay in: someone else's profile must
    // not end up in the member's cache.
    if (answer.section != Section::profile || answer.member != 5 ||
        answer.outcome == Outcome::failed) {
        EXPECT_EQ(now->userId, stored->userId);
        EXPECT_EQ(now->firstName, stored->firstName);
        EXPECT_EQ(now->lastName, stored->lastName);
        EXPECT_EQ(now->jobTitle, stored->jobTitle);
    }
    // Holds for the rows left out above too: whatever else an accepted answer changes, the stored
    // profile still belongs to member 5.
    EXPECT_EQ(now->userId, 5);
}

INSTANTIATE_TEST_SUITE_P(Answers, ProfileHostileAnswerJourneyTest,
                         ::testing::ValuesIn(hostileAnswers),
                         [](const ::testing::TestParamInfo<HostileAnswer>& info) {
                             // GoogleTest appends this to the test name, giving for instance
                             // ".../ProfileOf50MB". Names must therefore be unique within the
                             // table and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

} // namespace
