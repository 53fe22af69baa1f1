// Where a content item stands in publishing.
#pragma once

#include "Models/RawValueTable.h"

#include <QString>

#include <optional>

namespace ferrolin {

enum class PublicationState {
    draft,
    scheduled,
    forReview,
    published,
    archived,
};

// This specialisation satisfies HasRawValues, which lets the generic rawValue and fromRawValue
// templates accept the enumeration.
template <> struct RawValues<PublicationState> {
    // The count is part of the type: a sixth pair does not compile until 5 is raised.
    static constexpr RawValueTable<PublicationState, 5> table = {
        "PublicationState",
        {{
            {PublicationState::draft, u"draft"},
            {PublicationState::scheduled, u"scheduled"},
            {PublicationState::forReview, u"for_review"},
            {PublicationState::published, u"published"},
            {PublicationState::archived, u"archived"},
        }}};
};

} // namespace ferrolin
