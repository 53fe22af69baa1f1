// The member shares a card: the app asks the service for the card's tracked link, shows the
// share sheet, and the chosen target gets that link; the share is then recorded.
#include "tests/journeys/MemberJourneyTest.h"

#include "Views/ContentCardHudView.h"
#include "Views/FeedContentCard.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "tests/support/AppTestEnvironment.h"
#include "tests/support/Settle.h"
#include "tests/support/Tap.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace ferrolin;
using namespace journeys;

namespace {

using ShareJourneyTest = MemberJourneyTest;

// Works from the tap inwards to what the service saw: the link request, the clipboard text, the
// engagement request, then the analytics event and the closing of the sheet.
TEST_F(ShareJourneyTest, CopyLinkPutsTheTrackedLinkOnTheClipboardAndRecordsTheShare) {
    start();
    // A link left on the clipboard earlier would otherwise satisfy the comparison below.
    QGuiApplication::clipboard()->clear();
    // Counted before the tap, so that a success event already queued is not taken for this
    // share's.
    const qsizetype successes =
        testsupport::queuedAnalyticsEvents(u"ShareButton:success"_qs).size();
    auto* card = cardOf<FeedContentCard>(1187);
    ASSERT_TRUE(card);
    testsupport::tap(*window(), *card->hudView()->shareButton());
    auto* sheet = waitForTopScreen<ui::AlertController>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(service().requestsTo("POST", "/api/v2/contents/1187/trackable_links").size(), 1u);
    // Stays null when no action has the title, and the assertion then stops the test before the
    // button lookup.
    std::shared_ptr<ui::AlertAction> copy;
    for (const auto& action : sheet->actions())
        if (action->title() == u"Copy Link"_qs)
            copy = action;
    ASSERT_TRUE(copy);
    testsupport::settle();
    testsupport::tap(*window(), *sheet->buttonFor(copy.get()));

    const QString link = QString::fromStdString(service().baseUrl()) + u"/t/1187"_qs;
    EXPECT_TRUE(waitFor([&] { return QGuiApplication::clipboard()->text() == link; }))
        << QGuiApplication::clipboard()->text().toStdString();
    EXPECT_TRUE(waitFor([&] {
        return service().requestsTo("POST", "/api/v2/contents/1187/engagements").size() == 1;
    }));
    const std::optional<QJsonObject> shared = nextEvent(u"ShareButton:success"_qs, successes);
    ASSERT_TRUE(shared);
    // Going through a variant accepts the id as a JSON number or as the string "1187".
    EXPECT_EQ(shared->value(u"content_id"_qs).toVariant().toLongLong(), 1187);
    // The sheet is compared by address alone, since it may be destroyed once dismissed.
    EXPECT_TRUE(waitFor([&] { return router()->topMostVisibleViewController() != sheet; }));
}

} // namespace
