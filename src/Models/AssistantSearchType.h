// The kind of an assistant search: people, contents, channels, or the general search.
#pragma once

#include "Models/RawValueTable.h"

namespace ferrolin {

// The table below pairs each value with its text, so a new kind also needs an entry there and a
// higher count in the table's type.
enum class AssistantSearchType {
    people,
    contents,
    channels,
    searchDefault,
};

template <> struct RawValues<AssistantSearchType> {
    using T = AssistantSearchType;
    // "default" is a C++ keyword and cannot name an enumerator, so that text belongs to
    // searchDefault.
    static constexpr RawValueTable<T, 4> table = {"AssistantSearchType",
                                                  {{
                                                      {T::people, u"people"},
                                                      {T::contents, u"contents"},
                                                      {T::channels, u"channels"},
                                                      {T::searchDefault, u"default"},
                                                  }}};
};

} // namespace ferrolin
