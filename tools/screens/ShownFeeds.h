// The feeds a page shows, waited for before the page goes on or is drawn. A feed's stored items
// are read into card models on a thread of their own and reach the rows on a later turn of the
// loop, so a page that scrolls its feed, or is drawn, before then shows a feed without rows.
#pragma once

namespace ui {
class Window;
}

namespace screens {

/// Whether every feed in `window` has its stored items in its rows and laid out: no read of
/// them under way, a row for each model, and rows on screen when it has any.
bool shownFeedsAreLaidOut(ui::Window& window);

/// Runs the loop until every feed in `window` is laid out; stops the program, naming `page`,
/// when one still is not after `boundMilliseconds`, since whatever follows would show a feed
/// without its rows.
void waitForShownFeeds(ui::Window& window, const char* page, int boundMilliseconds = 10000);

} // namespace screens
