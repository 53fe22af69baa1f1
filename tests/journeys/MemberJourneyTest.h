// The signed-in member of the seeded organisation on the home feed of the started app, and
// the feed's cards as the member scrolls to them.
#pragma once

#include "Controllers/Explore/ExploreViewController.h"
#include "Controllers/Feed/FeedViewController.h"
#include "Models/ZRFeedItem.h"
#include "Views/Explore/ExploreTableViewCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "tests/journeys/JourneyTest.h"

namespace journeys {

class MemberJourneyTest : public JourneyTest {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        signInToSeededProgram(101);
    }

    /// Starts the app and waits for the home feed's first page on screen.
    void start() {
        startApp();
        ASSERT_TRUE(waitFor([&] { return tabBar() != nullptr; }));
        ASSERT_TRUE(waitFor([&] {
            feed = shownController<ferrolin::FeedViewController>(tabBar());
            return feed && !feed->controller()->feedItems().empty() &&
                   !feed->tableView()->visibleCells().empty();
        }));
        window()->layoutIfNeeded();
    }

    /// The row of the feed's item `id`.
    int rowOf(qint64 id) const {
        const auto& items = feed->controller()->feedItems();
        for (size_t index = 0; index < items.size(); ++index)
            if (items[index]->Id == id)
                return int(index);
        return -1;
    }

    /// Scrolls the card of item `id` to the top of the feed and gives it.
    template <typename Card> Card* cardOf(qint64 id) {
        const int row = rowOf(id);
        EXPECT_GE(row, 0) << "item " << id << " is not in the feed";
        if (row < 0)
            return nullptr;
        const ui::IndexPath path = ui::IndexPath::forRow(row, 0);
        feed->tableView()->scrollToRow(path, ui::TableView::ScrollPosition::Top, false);
        window()->layoutIfNeeded();
        return qobject_cast<Card*>(feed->tableView()->cellForRow(path));
    }

    /// The explore tab's row of the channel `name`, once it shows.
    ferrolin::ExploreTableViewCell* exploreRow(const QString& name) {
        ferrolin::ExploreTableViewCell* found = nullptr;
        waitFor([&] {
            auto* explore = shownController<ferrolin::ExploreViewController>(tabBar());
            if (!explore)
                return false;
            explore->tableView()->layoutIfNeeded();
            for (ui::TableViewCell* cell : explore->tableView()->visibleCells()) {
                auto* row = qobject_cast<ferrolin::ExploreTableViewCell*>(cell);
                if (row && row->nameLabel()->text() == name)
                    found = row;
            }
            return found != nullptr;
        });
        return found;
    }

    /// The feed's row that the keyboard's focus is on, or -1.
    int focusedRow() const {
        auto* cell = qobject_cast<ui::TableViewCell*>(focusedView());
        const auto row = cell ? feed->tableView()->indexPathForCell(cell) : std::nullopt;
        return row ? row->item : -1;
    }

    /// The card of item `id` with the keyboard's focus on it, reached by Tab to the feed's
    /// first card and then the arrow keys; none when it was not reached.
    template <typename Card> Card* focusCard(qint64 id) {
        const int row = rowOf(id);
        if (focusedRow() < 0 && !pressUntil([&] { return focusedRow() >= 0; }))
            return nullptr;
        const auto reached = [&] { return focusedRow() == row; };
        if (!pressUntil(reached, Qt::Key_Down) && !pressUntil(reached, Qt::Key_Up))
            return nullptr;
        return qobject_cast<Card*>(focusedView());
    }

    ferrolin::FeedViewController* feed = nullptr;
};

} // namespace journeys
