#include "platform/net/PageElements.h"

#include "platform/net/JSONListCut.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace net {

PageElements::PageElements(const QByteArray& text, const std::vector<Range>& ranges)
    : text_(text), ranges_(ranges) {}

std::optional<QJsonValue> PageElements::next() {
    if (unparsed_ || next_ == ranges_.size())
        return std::nullopt;
    const auto [first, last] = ranges_[next_++];
    // Alone, an element is parsed as a list's only one: a text that is one number, string or
    // word does not parse as a document.
    QByteArray element;
    element.reserve(last - first + 2);
    element.append('[').append(text_.constData() + first, last - first).append(']');
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(element, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        unparsed_ = true;
        return std::nullopt;
    }
    return document.array().at(0);
}

void PageElements::keep() {
    if (next_ > 0 && (kept_.empty() || kept_.back() != ranges_[next_ - 1]))
        kept_.push_back(ranges_[next_ - 1]);
}

std::optional<QByteArray> PageElements::chosen(const QByteArray& text,
                                               ListBounds::ChoosePage choose) {
    const std::optional<std::vector<JSONListCut::PageList>> lists = JSONListCut::pageListsOf(text);
    if (!lists || lists->empty())
        return std::nullopt;
    QByteArray chosen;
    qsizetype from = 0;
    for (const JSONListCut::PageList& list : *lists) {
        PageElements elements(text, list.elements);
        try {
            choose(elements);
        } catch (...) {
            // A choice that fails reads every element, as if none had been asked for.
            return std::nullopt;
        }
        // An element that the reading vouched for yet the parser refuses alone: the parser
        // judges the whole text, as it would with no choice.
        if (elements.unparsed_)
            return std::nullopt;
        chosen.append(text.constData() + from, list.first - from);
        for (size_t index = 0; index < elements.kept_.size(); ++index) {
            const auto [first, last] = elements.kept_[index];
            if (index > 0)
                chosen.append(',');
            chosen.append(text.constData() + first, last - first);
        }
        from = list.last;
    }
    chosen.append(text.constData() + from, text.size() - from);
    return chosen;
}

} // namespace net
