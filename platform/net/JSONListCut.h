// A JSON text with each of its lists, at any depth, cut to its first elements before it is
// parsed.
//
// Parsing builds every element of every list in a text: an answer listing 100,000 items where
// a screen shows 20 costs hundreds of megabytes and seconds to build and to free. Cut first,
// the text leaves the parser only the elements kept. The elements cut away are still read
// through as JSON, so that a text broken anywhere is never taken for a good one; where the
// reading cannot vouch for the text, nothing is cut and the whole text is for the parser to
// judge, as it would be without a cut.
#pragma once

#include "platform/net/ListBounds.h"

#include <QByteArray>

#include <optional>
#include <utility>
#include <vector>

namespace net {

class JSONListCut {
public:
    struct Cut {
        QByteArray text;
        /// How many elements the lists kept lost (elements inside those cut away not counted).
        qsizetype elementsLeftOut = 0;
    };

    /// A list of the page (the text itself, or a list among its own object's members).
    struct PageList {
        /// Its elements lie from `first`, just after its "[", to `last`, at its "]".
        qsizetype first = 0;
        qsizetype last = 0;
        /// Each element's range, [first, last) as offsets, in order.
        std::vector<std::pair<qsizetype, qsizetype>> elements;
    };

    JSONListCut() = delete;

    /// `text` without the elements of each list beyond what `bounds` keeps of it; none when no
    /// list is longer or when `text` does not read as JSON here (the parser then judges it
    /// whole).
    static std::optional<Cut> of(const QByteArray& text, const ListBounds& bounds);
    /// The lists of `text`'s page, in order, as `of` reads them; none when `text` does not read
    /// as JSON here.
    static std::optional<std::vector<PageList>> pageListsOf(const QByteArray& text);
};

} // namespace net
