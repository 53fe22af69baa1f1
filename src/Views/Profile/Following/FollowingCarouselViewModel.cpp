/*
 * Supplies the title, icons and empty-state texts of the section and keeps the carousel model
 * beside them.
 */
#include "Views/Profile/Following/FollowingCarouselViewModel.h"

#include "Extensions/V330.h"

namespace ferrolin {

// The empty-state icon and title do not depend on isPersonal; the prompt and the button title are
// std::nullopt when it is false.
FollowingCarouselViewModel::FollowingCarouselViewModel(
    std::shared_ptr<CarouselViewModel> carouselViewModel, bool isPersonal)
    : ShortListSectionViewModel(
          V330::profileFollowingListTitle(), ui::Image::named(u"following-list-icon"_qs),
          ui::Image::named(u"empty-channels-icon"_qs), V330::profileFollowingListEmptyStateTitle(),
          isPersonal ? std::optional<QString>(V330::profileFollowingListEmptyStatePrompt())
                     : std::nullopt,
          isPersonal ? std::optional<QString>(V330::profileFollowingActionButtonTitle())
                     : std::nullopt),
      carouselViewModel(std::move(carouselViewModel)) {}

} // namespace ferrolin
