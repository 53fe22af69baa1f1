// How many elements of an answer's lists are read.
//
// An answer that is a page holds its page as a list: the answer itself, or a list among the
// members of its object ("feed", "contents", "assistant"). That list is read as long as the
// page asked for; every other list, the lists inside the page's elements included (a
// carousel's cards, a card's buttons), to a bound of its own.
#pragma once

#include <QtGlobal>

namespace net {

struct ListBounds {
    /// The most elements read of the page's list.
    qsizetype page = 0;
    /// The most elements read of any other list, at any depth.
    qsizetype nested = 0;

    /// The same bound for every list, for an answer that is no page.
    static constexpr ListBounds everyList(qsizetype maximum) { return {maximum, maximum}; }

    friend bool operator==(const ListBounds&, const ListBounds&) = default;
};

} // namespace net
