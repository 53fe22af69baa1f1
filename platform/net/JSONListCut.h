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

#include <QByteArray>

#include <optional>

namespace net {

class JSONListCut {
public:
    JSONListCut() = delete;

    /// `text` without the elements after the first `maximum` of each of its lists; none when
    /// no list is longer or when `text` does not read as JSON here (the parser then judges it
    /// whole).
    static std::optional<QByteArray> of(const QByteArray& text, qsizetype maximum);
};

} // namespace net
