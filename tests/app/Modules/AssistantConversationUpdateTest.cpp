// The search conversation redraws a change of its stored sections as one batch of the list.
#include "Lib/AssistantStore.h"
#include "Lib/SessionCache.h"
#include "Lib/Storage.h"
#include "Modules/Assistant/AssistantSearchController.h"
#include "Modules/Assistant/AssistantSearchViewController.h"
#include "tests/support/RecordedQtWarnings.h"
#include "tests/support/WaitFor.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

using namespace ferrolin;

namespace {

int shownRows(ui::CollectionView& list) {
    int rows = 0;
    for (int section = 0; section < list.numberOfSections(); ++section)
        rows += list.numberOfItems(section);
    return rows;
}

// The reply's first bubble joins a section that stood after the loading row the same change
// deletes: the joined section is reloaded where it stood, and the sections around it keep
// their cells instead of the whole list being drawn again.
TEST(AssistantConversationUpdateTest, ASectionJoinedBehindADeletedOneIsReloadedWhereItStood) {
    const std::shared_ptr<objectdb::Database> store = AssistantStore::shared();
    ui::Window window{QSizeF(375, 667)};
    window.makeKeyAndVisible();
    // A category search without a stored bootstrap opens empty and asks the service nothing.
    auto screen =
        std::make_shared<AssistantSearchViewController>(std::make_unique<AssistantSearchController>(
            AssistantSearchType::people, nullptr, store, SessionCache::sharedInstance()));
    window.setRootViewController(screen);
    window.layoutIfNeeded();
    AssistantSearchController& controller = screen->searchController();
    ui::CollectionView& list = *screen->collectionView();

    controller.appendSection({u"Who leads sales?"_qs}, false, AssistantRowObjectType::text);
    const QString loading =
        controller.appendSection({u"..."_qs}, true, AssistantRowObjectType::loading).id();
    controller.appendSection({u"Hello"_qs}, true, AssistantRowObjectType::text);
    ASSERT_TRUE(waitFor([&] { return shownRows(list) == 3; }));

    testsupport::RecordedQtWarnings warnings;
    Storage::shared().deleteAssistantSection(loading, store);
    AssistantSectionObject reply(AssistantSectionObjectType::received);
    reply.rows().append(AssistantRowObject(AssistantRowObjectType::text, u"Here"_qs).object());
    EXPECT_TRUE(controller.mergeSections({reply}).empty());
    ASSERT_TRUE(waitFor([&] { return list.numberOfSections() == 2 && shownRows(list) == 3; }));
    EXPECT_EQ(list.numberOfItems(1), 2);
    EXPECT_TRUE(warnings.containing(u"do not match"_qs).isEmpty());

    window.setRootViewController(nullptr);
    screen.reset();
    Storage::shared().deleteAllObjects(store);
}

} // namespace
