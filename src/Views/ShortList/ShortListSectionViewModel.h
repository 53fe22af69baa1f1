// What a titled section of the profile and submit tabs shows: the title with its icon, and the
// empty state (icon, bold title, prompt and an optional action button) for when there is
// nothing to list. Immutable once built, so any queue may build one.
#pragma once

#include "platform/ui/Image.h"

#include <QString>
#include <optional>

namespace ferrolin {

class ShortListSectionViewModel {
public:
    /// The title and the button title are kept in capitals; the empty-state texts as given.
    /// Without a button title the empty state has no button.
    ShortListSectionViewModel(const QString& title, ui::Image titleIcon, ui::Image emptyIcon,
                              QString emptyTitle, std::optional<QString> emptyPrompt,
                              const std::optional<QString>& emptyActionButtonTitle);
    virtual ~ShortListSectionViewModel() = default;

    const QString title;
    const ui::Image titleIcon;
    const ui::Image emptyIcon;
    const QString emptyTitle;
    const std::optional<QString> emptyPrompt;
    const bool emptyActionButtonIsHidden;
    const std::optional<QString> emptyActionButtonTitle;
};

} // namespace ferrolin
