// The kinds of a stored assistant row and of a stored assistant section. Both are stored as
// their raw texts and looked up again when read; a text that matches no case (another letter
// case, a trailing blank, the empty text) is no value.
#pragma once

#include "Models/RawValueTable.h"

namespace ferrolin {

enum class AssistantRowObjectType {
    text,
    results,
    categories,
    loading,
    error,
    searchHistory,
    singleItem,
    singleItemMessage,
};

template <> struct RawValues<AssistantRowObjectType> {
    using T = AssistantRowObjectType;
    static constexpr RawValueTable<T, 8> table = {"AssistantRowObjectType",
                                                  {{
                                                      {T::text, u"text"},
                                                      {T::results, u"results"},
                                                      {T::categories, u"categories"},
                                                      {T::loading, u"loading"},
                                                      {T::error, u"error"},
                                                      {T::searchHistory, u"searchHistory"},
                                                      {T::singleItem, u"singleItem"},
                                                      {T::singleItemMessage, u"singleItemMessage"},
                                                  }}};
};

enum class AssistantSectionObjectType {
    /// What the member sent.
    sent,
    /// What the assistant or the service sent, loading and error rows included.
    received,
};

template <> struct RawValues<AssistantSectionObjectType> {
    using T = AssistantSectionObjectType;
    static constexpr RawValueTable<T, 2> table = {"AssistantSectionObjectType",
                                                  {{
                                                      {T::sent, u"sent"},
                                                      {T::received, u"received"},
                                                  }}};
};

} // namespace ferrolin
