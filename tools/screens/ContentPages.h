// Pages of the content screens and actions: the in-app browser of an item with its tool bar,
// and the share sheet over it.
#pragma once

#include <memory>

namespace ui {
class ViewController;
class Window;
} // namespace ui

namespace screens::contentpages {

/// The web content screen of an article with internal text, its tool bar and browsing bar.
void webContentScreen(ui::Window& window);
/// The desktop's share sheet over the web content screen.
void shareSheet(ui::Window& window);
/// The image screen of an image item, fitted, with its caption.
void imageScreen(ui::Window& window);
/// The same, zoomed in as a double tap does.
void imageScreenZoomed(ui::Window& window);
/// The details drawer of an item over the web content screen.
void cardDrawer(ui::Window& window);
/// The likes list of an item with a page of likers.
void likesList(ui::Window& window);
/// The likes list of the content screen's story, with its seeded likers.
std::shared_ptr<ui::ViewController> likesListScreen();
/// The full-screen native video player on a frame of its clip.
void nativeVideoScreen(ui::Window& window);

} // namespace screens::contentpages
