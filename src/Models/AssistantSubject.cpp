/*
 * Turns a stored card into its display form, field by field, and gives nothing for a record of
 * another kind.
 */
#include "Models/AssistantSubject.h"

#include "Extensions/ColorPalette.h"
#include "Models/AssistantSearchResult.h"

namespace ferrolin {

std::optional<AssistantSubject> AssistantSubject::fromObject(const AssistantSubjectObject& object) {
    // A null kind counts as no match.
    if (object.type().value_or(QString()) != u"notification"_qs)
        return std::nullopt;
    AssistantSubject subject;
    subject.imageUrl = AssistantSearchResult::urlOf(object.image());
    subject.title = object.title();
    subject.description = object.desc();
    subject.deeplink = AssistantSearchResult::urlOf(object.endpoint());
    // Without stored text the colour stays absent, which is distinct from black.
    if (const std::optional<QString> color = object.imageBackgroundColorString())
        subject.imageBackgroundColor = ColorPalette::fromHex(*color);
    return subject;
}

} // namespace ferrolin
