// Pages of the feed screens: the home tab over a seeded stored feed, and a feed's empty and
// network-error states. Each page's store is in memory and its fetches are held, so what shows
// is what was stored.
#pragma once

namespace ui {
class Window;
}

namespace screens::feedscreenpages {

/// The home tab with three filters, its first page showing the stored home feed.
void homeFeed(ui::Window& window);
/// A home feed with nothing stored and nothing found.
void emptyFeed(ui::Window& window);
/// A home feed whose request failed with nothing stored.
void networkError(ui::Window& window);

} // namespace screens::feedscreenpages
