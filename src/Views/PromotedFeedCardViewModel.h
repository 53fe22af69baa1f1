// The heading of a promoted card: an upper-case title and a small icon beside it.
#pragma once

#include "platform/ui/Image.h"

#include <QString>

namespace ferrolin {

class PromotedFeedCardViewModel {
public:
    /// Stores `title` upper-cased.
    PromotedFeedCardViewModel(const QString& title, const ui::Image& titleIcon);
    virtual ~PromotedFeedCardViewModel() = default;

    /// The icon of the recommended-channel headings: the following-list icon redrawn in black
    /// at alpha 0.6, or the plain icon when it cannot be redrawn.
    static ui::Image followingListIcon();

    QString title;
    ui::Image titleIcon;
};

} // namespace ferrolin
