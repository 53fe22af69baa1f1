// The likes list against the test service: the first page on appearing, then pages of the
// likers older than the last one shown, with nobody listed twice at the seam.
#include "tests/content/ContentActionsFixture.h"

#include "Controllers/LikesListViewController.h"
#include "platform/ui/NavigationController.h"

using namespace ferrolin;
using contenttest::ContentActionsTest;

namespace {

/// Likers `from` down to `to` (ids), as the service lists them, newest first.
std::string likersPage(int from, int to) {
    QJsonArray reactions;
    for (int id = from; id >= to; --id)
        reactions.append(QJsonObject{{u"id"_qs, QString::number(id)},
                                     {u"user_id"_qs, QString::number(100 + id)},
                                     {u"first_name"_qs, u"Liker"_qs},
                                     {u"last_name"_qs, QString::number(id)},
                                     {u"avatar"_qs, QJsonObject{{u"color"_qs, u"#4a90e2"_qs}}}});
    return QJsonDocument(QJsonObject{{u"reactions"_qs, reactions}}).toJson().toStdString();
}

class LikesListTest : public ContentActionsTest {};

TEST_F(LikesListTest, PagesFollowTheLastLikerAndNeverRepeatIt) {
    service.route("GET", "/api/v2/contents/501/reactions/like",
                  [](const testservice::RecordedRequest& request) {
                      testservice::Response page;
                      // The second page begins with the last liker of the first.
                      page.body = request.queryItems.count("older_than_id") ? likersPage(11, 1)
                                                                            : likersPage(30, 11);
                      return page;
                  });
    LikesListServices listServices;
    listServices.reactions = reactions.get();
    listServices.alerts = &alerts;
    listServices.tracker = tracker;
    auto item = storedItem(30);
    auto screen = std::make_shared<LikesListViewController>(item, std::vector<ReactionModel>{},
                                                            router, listServices);
    auto navigation = std::make_shared<ui::NavigationController>(screen);
    window.setRootViewController(navigation);
    ASSERT_TRUE(waitFor([&] { return screen->data().size() == 20; }));
    EXPECT_FALSE(screen->bottomSpinner()->isAnimating());
    EXPECT_EQ(screen->title(), u"Likes"_qs);

    // Not at the last row yet: nothing more is asked.
    screen->loadMoreLikes();
    EXPECT_EQ(service.requests().size(), 1u);

    ui::TableView* table = screen->tableView();
    table->setContentOffset(QPointF(0, table->contentSize().height() - table->bounds().height()));
    table->layoutIfNeeded();
    screen->loadMoreLikes();
    ASSERT_TRUE(waitFor([&] { return screen->data().size() == 30; }));
    const auto requests = service.requestsTo("GET", "/api/v2/contents/501/reactions/like");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].queryItems.find("older_than_id")->second, "11");
    EXPECT_EQ(requests[1].queryItems.find("page_size")->second, "20");
    std::vector<qint64> ids;
    for (const ReactionModel& liker : screen->data())
        ids.push_back(liker.id);
    std::vector<qint64> expected;
    for (int id = 30; id >= 1; --id)
        expected.push_back(id);
    EXPECT_EQ(ids, expected);

    // A page that only repeats the last liker appends nothing.
    screen->appendLikes({screen->data().back()});
    EXPECT_EQ(screen->data().size(), 30u);
}

} // namespace
