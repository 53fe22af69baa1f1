// How many elements of an answer's lists are read.
//
// An answer that is a page holds its page as a list: the answer itself, or a list among the
// members of its object ("feed", "contents", "assistant"). That list is read as long as the
// page asked for; every other list, the lists inside the page's elements included (a
// carousel's cards, a card's buttons), to a bound of its own.
//
// Of a page whose elements are long, and of which a client reads only a few, the client may
// choose which elements are read (`choosePage`): it is given them one at a time, each parsed
// alone and dropped unless kept, so that the page is never held parsed whole.
#pragma once

#include <QtGlobal>

namespace net {

class PageElements;

struct ListBounds {
    /// Keeps, of the elements given in the page's order, those the answer is read with. It
    /// runs for each of the page's lists, on the thread that parses the answer; one that
    /// throws leaves every element read.
    using ChoosePage = void (*)(PageElements& elements);

    /// The most elements read of the page's list.
    qsizetype page = 0;
    /// The most elements read of any other list, at any depth.
    qsizetype nested = 0;
    /// Which of the page's elements (within `page`) are read; none reads them all.
    ChoosePage choosePage = nullptr;

    /// The same bound for every list, for an answer that is no page.
    static constexpr ListBounds everyList(qsizetype maximum) { return {maximum, maximum}; }
    /// These bounds, with the page's elements chosen by `choose`.
    constexpr ListBounds choosingPageBy(ChoosePage choose) const {
        ListBounds chosen = *this;
        chosen.choosePage = choose;
        return chosen;
    }

    friend bool operator==(const ListBounds&, const ListBounds&) = default;
};

} // namespace net
