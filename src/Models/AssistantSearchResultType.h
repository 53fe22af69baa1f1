// The kind of one result of the assistant's search: a piece of content, a person or a channel.
#pragma once

#include "Models/RawValueTable.h"

namespace ferrolin {

enum class AssistantSearchResultType {
    content,
    person,
    channel,
};

template <> struct RawValues<AssistantSearchResultType> {
    static constexpr RawValueTable<AssistantSearchResultType, 3> table = {
        "AssistantSearchResultType",
        {{
            {AssistantSearchResultType::content, u"content"},
            {AssistantSearchResultType::person, u"person"},
            {AssistantSearchResultType::channel, u"channel"},
        }}};
};

} // namespace ferrolin
