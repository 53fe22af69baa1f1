// Pages of the explore tab and the channel page on the contact sheet.
#pragma once

namespace ui {
class Window;
}

namespace channelpages {

/// The explore list of an active member: four followable channels, one followed, with blurred
/// backgrounds.
void explore(ui::Window& window);
/// The explore tab of a guest: the inactive-member notice.
void inactiveNotice(ui::Window& window);
/// A channel page over its seeded feed, the banner fully expanded.
void channelPageExpanded(ui::Window& window);
/// The same page scrolled up, the banner collapsed to its bar.
void channelPageCollapsed(ui::Window& window);
/// The likes list pushed from the channel page, its bar offering "Back" to the page.
void channelPagePushedScreen(ui::Window& window);

} // namespace channelpages
