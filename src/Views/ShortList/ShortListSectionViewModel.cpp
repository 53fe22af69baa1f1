/*
 * Fixes a section's texts and images at construction, so that views can show them without further
 * conversion.
 */
#include "Views/ShortList/ShortListSectionViewModel.h"

namespace ferrolin {

// Presence decides about the button, not content: an empty title still shows it. In the
// initialisers the names mean the parameters, not the members.
ShortListSectionViewModel::ShortListSectionViewModel(
    const QString& title, ui::Image titleIcon, ui::Image emptyIcon, QString emptyTitle,
    std::optional<QString> emptyPrompt, const std::optional<QString>& emptyActionButtonTitle)
    // QString::toUpper is the locale-independent full case mapping ("ß" becomes "SS").
    : title(title.toUpper()), titleIcon(std::move(titleIcon)), emptyIcon(std::move(emptyIcon)),
      emptyTitle(std::move(emptyTitle)), emptyPrompt(std::move(emptyPrompt)),
      emptyActionButtonIsHidden(!emptyActionButtonTitle.has_value()),
      emptyActionButtonTitle(emptyActionButtonTitle
                                 ? std::optional<QString>(emptyActionButtonTitle->toUpper())
                                 : std::nullopt) {}

} // namespace ferrolin
