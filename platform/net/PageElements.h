// The elements of an answer's page, each parsed alone and handed over one at a time to the
// request's choice of those it reads (ListBounds::choosePage).
//
// An answer whose page lists many long elements, of which a client reads one or two, would
// otherwise be parsed whole first: every element built at once, though most are dropped right
// after. Read this way, an element passed over is freed before the next is parsed, and the
// text then parsed holds only the elements chosen.
#pragma once

#include "platform/net/ListBounds.h"

#include <QByteArray>
#include <QJsonValue>

#include <optional>
#include <utility>
#include <vector>

namespace net {

class PageElements {
public:
    /// The next element, parsed alone; none after the last.
    std::optional<QJsonValue> next();
    /// Reads the element `next` gave last with the answer.
    void keep();

    /// `text` with each list of its page holding only the elements that `choose` kept of it;
    /// none when it has no page's list, or when `text` does not read as JSON here (the parser
    /// then judges it whole, and every element is read).
    static std::optional<QByteArray> chosen(const QByteArray& text, ListBounds::ChoosePage choose);

private:
    using Range = std::pair<qsizetype, qsizetype>;

    /// The elements of `text` found at `ranges` ([first, last) offsets, in order).
    PageElements(const QByteArray& text, const std::vector<Range>& ranges);

    const QByteArray& text_;
    const std::vector<Range>& ranges_;
    size_t next_ = 0;
    std::vector<Range> kept_;
    bool unparsed_ = false;
};

} // namespace net
