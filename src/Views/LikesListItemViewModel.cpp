/*
 * Copies the person of a reaction into display fields and joins the two name parts on request.
 */
#include "Views/LikesListItemViewModel.h"

#include "Extensions/V330.h"

namespace ferrolin {

LikesListItemViewModel::LikesListItemViewModel(const ReactionModel& reaction)
    : firstName(reaction.firstName), lastName(reaction.lastName), jobTitle(reaction.details),
      imageUrl(reaction.avatar.url), imageBackgroundColor(reaction.avatar.color) {}

QString LikesListItemViewModel::shortName() const {
    // The placeholder needs both parts to be empty; one of them is enough for a name.
    if (firstName.isEmpty() && lastName.isEmpty())
        return V330::noName();
    return firstName + u' ' + lastName.left(1);
}

QString LikesListItemViewModel::fullName() const {
    if (firstName.isEmpty() && lastName.isEmpty())
        return V330::noName();
    return firstName + u' ' + lastName;
}

} // namespace ferrolin
