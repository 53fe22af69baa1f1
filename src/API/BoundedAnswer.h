// An answer cut down to what a screen can show before it is read.
//
// A hostile or broken service can list 100,000 notifications or results where a screen shows
// a page of them. Reading every element into values and records would block the main thread
// for seconds and hold hundreds of megabytes; cutting each array to its first elements first
// keeps the reading as cheap as for a page, whatever the answer lists. Only the kept elements
// are visited, and a value whose arrays are all short enough is kept as it came, uncopied.
// The HTTP client cuts such an answer in its text already, before parsing (net::JSONListCut);
// this cut holds for a body from any client, and costs next to nothing after that one.
#pragma once

#include <QJsonValue>

namespace ferrolin {

class BoundedAnswer {
public:
    BoundedAnswer() = delete;

    /// `value` with every array in it, at any depth, cut to its first `maximum` elements.
    static QJsonValue of(const QJsonValue& value, qsizetype maximum);
};

} // namespace ferrolin
