// Pages of the feed cards: each card kind with items from the test fixtures, at the phone's
// width, stacked as a feed shows them.
#pragma once

namespace ui {
class Window;
}

namespace screens::feedcardpages {

/// Landscape cards: a wide picture with a tag; a draft without tag or tool bar.
void landscapeCards(ui::Window& window);
/// A landscape card of a square item: a taller picture.
void squareCard(ui::Window& window);
/// Landscape cards without a picture: a long text cut with "more", and an open text.
void landscapeCardsWithoutPicture(ui::Window& window);

/// Portrait cards of the first items of the test service's home feed.
void seededPortraitCards(ui::Window& window);
/// The image post and the question of the test service's home feed.
void seededImageAndQuestionCards(ui::Window& window);
/// The embedded video of the test service's home feed.
void seededVideoCard(ui::Window& window);
/// The message post and the welcome of the test service's home feed.
void seededMessageAndWelcomeCards(ui::Window& window);
/// The onboarding questions of the test service's home feed.
void seededOnboardingCard(ui::Window& window);
/// A video the service hosts, with its preview before it plays.
void nativeVideoCard(ui::Window& window);
/// A recommended channel and a carousel of three, with their channels stored (the first one
/// followed).
void channelCards(ui::Window& window);
/// A carousel of the same three channels ending with the cell that leads to more channels,
/// scrolled to its end.
void channelCarousel(ui::Window& window);
/// Question cards: a required text question with its message, a chosen choice, a date.
void questionCards(ui::Window& window);

} // namespace screens::feedcardpages
