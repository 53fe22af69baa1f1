/*
 * Prepares a heading's caption and icon; capitals are applied only in the constructor, so text
 * assigned to the public `title` afterwards stays as written.
 */
#include "Views/PromotedFeedCardViewModel.h"

#include "Extensions/ImageZR.h"

namespace ferrolin {

PromotedFeedCardViewModel::PromotedFeedCardViewModel(const QString& title,
                                                     const ui::Image& titleIcon)
    : title(title.toUpper()), titleIcon(titleIcon) {}

ui::Image PromotedFeedCardViewModel::followingListIcon() {
    const ui::Image icon = ui::Image::named(u"following-list-icon"_qs);
    return ImageZR::tinted(icon, ui::Color::black().withAlpha(0.6)).value_or(icon);
}

} // namespace ferrolin
