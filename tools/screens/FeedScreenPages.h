// Pages of the feed screens: the home tab over a seeded stored feed, and a feed's empty and
// network-error states. Each page's store is in memory and its fetches are held, so what shows
// is what was stored.
#pragma once

#include "API/ZRFeedAPIFactory.h"

#include <QJsonObject>
#include <QString>

namespace ui {
class Window;
}

namespace screens::feedscreenpages {

/// A factory whose requests never complete: the screens show what the store holds.
class HeldFeedFactory : public ferrolin::ZRFeedAPIFactory {
public:
    HeldFeedFactory();
    void fetch(std::shared_ptr<const ferrolin::FeedSource>, unsigned, qint64, qint64,
               Completion) override {}
    void fetch(std::shared_ptr<const ferrolin::FeedSource>, unsigned, Completion) override {}
    /// Stores the seeded page `file` as the newest page of `source`; a page that cannot be
    /// stored stops the program, since the screen would show nothing of it.
    void storeSeededPage(const QString& file, const ferrolin::FeedSource& source);
};

/// The program every feed page shows.
ferrolin::Program screensProgram();
/// A fresh in-memory store named `name` as the default one, and the session of that program.
void useScreensStore(const QString& name);
/// A page of the test service's seeded feeds, by file name.
QJsonObject seededPage(const QString& file);

/// The bookmarks, latest first, under their filter bar.
void bookmarks(ui::Window& window);
/// The home tab with three filters, its first page showing the stored home feed.
void homeFeed(ui::Window& window);
/// The same for a guest, with the join button under the tab strip.
void guestHomeFeed(ui::Window& window);
/// The home tab back from a channel opened on its feed, as "‹ Back" leaves it.
void homeAfterLeavingAChannel(ui::Window& window);
/// The home tab's first page refreshing: the band with its spinner above the feed.
void homeRefreshing(ui::Window& window);
/// A home feed with nothing stored and nothing found.
void emptyFeed(ui::Window& window);
/// A home feed whose request failed with nothing stored.
void networkError(ui::Window& window);

} // namespace screens::feedscreenpages
