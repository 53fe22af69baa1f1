// The search conversation redraws a change of its stored sections as one batch of the list,
// and stores a long answer in order, a part at a time.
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

/// `count` sections of one text row each, named `prefix` and their position, sent and received
/// in turn so that none joins the one before.
std::vector<AssistantSectionObject> sectionsNamed(const QString& prefix, int count) {
    std::vector<AssistantSectionObject> sections;
    for (int index = 0; index < count; ++index) {
        AssistantSectionObject& section = sections.emplace_back(
            index % 2 ? AssistantSectionObjectType::sent : AssistantSectionObjectType::received);
        section.rows().append(
            AssistantRowObject(AssistantRowObjectType::text, prefix + QString::number(index))
                .object());
    }
    return sections;
}

// An answer of some thousand sections takes more than one write: the writes keep its order,
// a store asked after it comes after all of it, and once the conversation goes nothing of a
// store under way is written or left behind.
TEST(AssistantConversationUpdateTest, ALongAnswerIsStoredWholeInOrderAndNotAfterTheScreenGoes) {
    const std::shared_ptr<objectdb::Database> store = AssistantStore::shared();
    auto controller = std::make_unique<AssistantSearchController>(
        AssistantSearchType::people, nullptr, store, SessionCache::sharedInstance());
    std::vector<QString> stored;
    const auto storedAs = [&stored](const QString& name) {
        return [&stored, name](std::exception_ptr failure) {
            EXPECT_FALSE(failure);
            stored.push_back(name);
        };
    };
    controller->storeSections(sectionsNamed(u"a"_qs, 1500), storedAs(u"a"_qs));
    controller->storeSections(sectionsNamed(u"b"_qs, 2), storedAs(u"b"_qs));
    ASSERT_TRUE(waitFor([&] { return stored.size() == 2; }, testsupport::bulkAnswerTimeoutMs));
    EXPECT_EQ(stored, (std::vector<QString>{u"a"_qs, u"b"_qs}));
    ASSERT_TRUE(waitFor([&] { return controller->numberOfSections() == 1502; }));
    for (int index = 0; index < 1502; ++index) {
        const QString expected = index < 1500 ? u"a%1"_qs.arg(index) : u"b%1"_qs.arg(index - 1500);
        const objectdb::List rows = controller->sections()[size_t(index)].rows();
        ASSERT_EQ(AssistantRowObject(rows.at(0)).text(), expected);
    }

    controller->storeSections(sectionsNamed(u"c"_qs, 1500), {});
    controller.reset();
    ASSERT_TRUE(testsupport::waitForQueuedCalls(2));
    EXPECT_EQ(store->objects(QString::fromLatin1(AssistantSectionObject::typeName)).count(), 0);
    Storage::shared().deleteAllObjects(store);
}

// A long answer's sections are read as each part of it is written, before the last write
// lists them all: a section changed in between shows as it stands when they are listed.
TEST(AssistantConversationUpdateTest, ASectionChangedBeforeItsAnswerIsListedShowsTheChange) {
    const std::shared_ptr<objectdb::Database> store = AssistantStore::shared();
    auto controller = std::make_unique<AssistantSearchController>(
        AssistantSearchType::people, nullptr, store, SessionCache::sharedInstance());
    const std::vector<AssistantSectionObject> sections = sectionsNamed(u"a"_qs, 1500);
    bool stored = false;
    // The first part is written at once, the rest in later turns of the loop.
    controller->storeSections(sections, [&stored](std::exception_ptr failure) {
        EXPECT_FALSE(failure);
        stored = true;
    });
    Storage::shared().appendAssistantRows(
        sections.front().id(), {AssistantRowObject(AssistantRowObjectType::text, u"later"_qs)},
        store);
    ASSERT_TRUE(waitFor([&] { return stored && controller->numberOfSections() == 1500; },
                        testsupport::bulkAnswerTimeoutMs));
    const AssistantCollectionViewSection* first = controller->sectionModel(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->rows.size(), 2u);
    controller.reset();
    Storage::shared().deleteAllObjects(store);
}

} // namespace
