// An answer whose lists are cut to what the app reads of them before it is read.
//
// A hostile or broken service can list 100,000 notifications or results where a screen shows
// a page of them. Reading every element into values and records would block the main thread
// for seconds and hold hundreds of megabytes; cutting each array first keeps the reading as
// cheap as for a page, whatever the answer lists. Only the kept elements are visited, and a
// value whose arrays are all short enough is kept as it came, uncopied.
//
// A request that asks for a page reads the page's list as long as the page (`page`); every
// other list, and every list of an answer the app does not page (`unpaged`), keeps up to
// `maximumListLength` elements, far more than the service lists anywhere, so that the cut only
// ever meets a broken or hostile answer.
//
// The HTTP client cuts such an answer in its text already, before parsing (net::JSONListCut);
// this cut holds for a body from any client, and costs next to nothing after that one.
#pragma once

#include "platform/net/ListBounds.h"

#include <QJsonValue>

namespace ferrolin {

class BoundedAnswer {
public:
    BoundedAnswer() = delete;

    /// The most elements read of any list that is not a page.
    static constexpr qsizetype maximumListLength = 1000;

    /// The bounds of an answer that is a page of `length` elements.
    static constexpr net::ListBounds page(qsizetype length) { return {length, maximumListLength}; }
    /// The bounds of an answer the app does not page.
    static constexpr net::ListBounds unpaged() {
        return net::ListBounds::everyList(maximumListLength);
    }

    /// `value` with every array in it cut to what `bounds` keeps of it; `elementsLeftOut`,
    /// when given, gets how many elements the kept arrays lost.
    static QJsonValue of(const QJsonValue& value, const net::ListBounds& bounds,
                         qsizetype* elementsLeftOut = nullptr);
};

} // namespace ferrolin
