// The member's profile tab and other members' profiles in the started app, signed in to the
// seeded organisation: opening them, waiting for their sections, their rows, and taps on them.
#pragma once

#include "tests/journeys/JourneyTest.h"

#include "Controllers/Profile/ProfileViewController.h"
#include "Lib/SessionCache.h"
#include "Views/ContentShortListItemView.h"
#include "Views/Profile/Following/FollowingCarouselView.h"
#include "Views/Profile/UserInformation/UserInformationView.h"
#include "Views/ShortList/Item/ShortListItemView.h"
#include "Views/ShortList/ShortListView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StackView.h"
#include "platform/ui/Window.h"
#include "tests/support/AppTestEnvironment.h"
#include "tests/support/Tap.h"
#include "tests/support/TestServiceValues.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace journeys {

/// The titles of the rows `list` shows, top down.
inline std::vector<QString> rowTitles(ferrolin::ShortListView* list) {
    std::vector<QString> titles;
    for (ferrolin::ShortListItemView* row : list->itemViews())
        titles.push_back(
            qobject_cast<ferrolin::ContentShortListItemView*>(row)->titleLabel()->text());
    return titles;
}

class ProfileJourneyTest : public JourneyTest {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        startSignedIn();
    }

    /// The own profile on the profile tab, once the tab is there and the screen shows.
    ferrolin::ProfileViewController* openOwnProfile() {
        EXPECT_TRUE(waitFor([&] { return tabBar()->selectTab(ferrolin::Tab::profile); }));
        return waitForTopScreen<ferrolin::ProfileViewController>();
    }
    /// Another member's profile pushed by the router's profile destination.
    ferrolin::ProfileViewController* openProfileOf(qint64 userId) {
        EXPECT_TRUE(waitFor(
            [&] { return ferrolin::SessionCache::sharedInstance().profile().has_value(); }));
        EXPECT_TRUE(
            router()->navigate(ferrolin::ApplicationRouterDestination::profile,
                               ferrolin::ApplicationRouterTypedContext{
                                   {ferrolin::ApplicationRouterContextKey::profileId, userId}}));
        return waitForTopScreen<ferrolin::ProfileViewController>();
    }
    /// Waits until every shown section holds its loaded model.
    bool waitForSections(ferrolin::ProfileViewController& screen) {
        return waitFor([&] {
            window()->layoutIfNeeded();
            const auto loaded = [&](ui::View* section, bool rows) {
                if (!section->superview())
                    return true;
                if (auto* list = qobject_cast<ferrolin::ShortListView*>(section))
                    return list->viewModel()->allItems.has_value() &&
                           (!rows || !list->itemViews().empty());
                if (auto* carousel = qobject_cast<ferrolin::FollowingCarouselView*>(section))
                    return carousel->viewModel()->carouselViewModel->items.has_value();
                return true;
            };
            return !screen.userInformationView()->viewModel()->detailsIsHidden &&
                   loaded(screen.bookmarkShortListView(), true) &&
                   loaded(screen.followingCarouselView(), false) &&
                   loaded(screen.activityShortListView(), true);
        });
    }
    static std::vector<ui::View*> sections(ferrolin::ProfileViewController& screen) {
        return screen.stackView()->arrangedSubviews();
    }
    static qsizetype eventCount(const char* name) {
        return testsupport::queuedAnalyticsEvents(QString::fromLatin1(name)).size();
    }
    /// Scrolls `view` of `screen` into sight and taps its centre.
    void tapOn(ferrolin::ProfileViewController& screen, ui::View& view) {
        tapScrolledInto(*screen.scrollView(), view);
    }
    /// While this test runs, the member's bookmarks are the videos of the seeded feed pages
    /// `pages`, as videos the app plays itself; once it has ended, the seeded bookmarks.
    void bookmarkNativeVideos(std::initializer_list<const char*> pages) {
        QJsonArray videos;
        for (const char* page : pages)
            for (const QJsonValue& video :
                 QJsonDocument::fromJson(QByteArray::fromStdString(seededNativeVideos(page)))
                     .object()[u"feed"_qs]
                     .toArray())
                videos.append(video);
        bookmarks_ =
            std::make_shared<const std::string>(QJsonDocument(QJsonObject{{u"contents"_qs, videos}})
                                                    .toJson(QJsonDocument::Compact)
                                                    .toStdString());
        service().route("GET", "/api/v2/profiles/[0-9]+/contents/bookmarked",
                        [bookmarks = std::weak_ptr<const std::string>(bookmarks_),
                         seeded = seededAnswers()](const testservice::RecordedRequest& request) {
                            if (const auto body = bookmarks.lock())
                                return testsupport::answer(200, *body);
                            return seeded(request);
                        });
    }

private:
    std::shared_ptr<const std::string> bookmarks_;
};

} // namespace journeys
