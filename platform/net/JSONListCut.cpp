#include "platform/net/JSONListCut.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

namespace net {

namespace {

/// As deep as Qt's JSON parser nests; deeper texts are left to it (it refuses them).
constexpr int nestingLimit = 1024;
/// Longer numbers, and exponents of three digits, are left to the parser: no service value
/// needs them, and one of them may be too large or too small for it to hold.
constexpr qsizetype maximumNumberLength = 40;

/// Reads a JSON text (RFC 8259, strictly: anything unusual counts as unreadable) and notes the
/// byte ranges that hold the elements of a kept list beyond what `bounds` keeps of it. Elements
/// cut away are read too, but what is in them is neither kept nor cut. Asked to, it notes where
/// the page's lists and their elements are, too.
class ListReader {
public:
    ListReader(const QByteArray& text, const ListBounds& bounds, bool notesPage = false)
        : begin_(text.constData()), at_(begin_), end_(begin_ + text.size()), bounds_(bounds),
          notesPage_(notesPage) {}

    /// Whether the whole text is one value between optional blanks.
    bool readDocument() {
        skipBlanks();
        if (!readValue(0, true, true))
            return false;
        skipBlanks();
        return at_ == end_;
    }
    /// The ranges to cut, [first, last) as offsets, in order.
    const std::vector<std::pair<qsizetype, qsizetype>>& cuts() const { return cuts_; }
    qsizetype elementsLeftOut() const { return elementsLeftOut_; }
    std::vector<JSONListCut::PageList>& pageLists() { return pageLists_; }

private:
    /// `page`: whether a list here is the page's list.
    bool readValue(int depth, bool kept, bool page) {
        if (at_ == end_)
            return false;
        switch (*at_) {
        case '{':
            return readObject(depth + 1, kept);
        case '[':
            return readList(depth + 1, kept, page);
        case '"':
            return readString();
        case 't':
            return readWord("true");
        case 'f':
            return readWord("false");
        case 'n':
            return readWord("null");
        default:
            return readNumber();
        }
    }

    bool readList(int depth, bool kept, bool page) {
        if (depth > nestingLimit)
            return false;
        const qsizetype maximum = page ? bounds_.page : bounds_.nested;
        ++at_;
        const char* cutFrom = at_;
        // The elements of a page's list hold no page's list: this one is the last noted.
        JSONListCut::PageList* noted = nullptr;
        if (page && notesPage_)
            noted = &pageLists_.emplace_back(JSONListCut::PageList{at_ - begin_, 0, {}});
        skipBlanks();
        if (take(']')) {
            if (noted)
                noted->last = (at_ - 1) - begin_;
            return true;
        }
        qsizetype count = 0;
        for (;;) {
            const char* element = at_;
            if (!readValue(depth, kept && count < maximum, false))
                return false;
            if (noted)
                noted->elements.emplace_back(element - begin_, at_ - begin_);
            ++count;
            skipBlanks();
            if (count == maximum)
                cutFrom = at_;
            if (take(']'))
                break;
            if (!take(','))
                return false;
            skipBlanks();
        }
        if (kept && count > maximum) {
            cuts_.emplace_back(cutFrom - begin_, (at_ - 1) - begin_);
            elementsLeftOut_ += count - maximum;
        }
        if (noted)
            noted->last = (at_ - 1) - begin_;
        return true;
    }

    bool readObject(int depth, bool kept) {
        if (depth > nestingLimit)
            return false;
        // The members of the text's own object may hold its page.
        const bool holdsPage = depth == 1;
        ++at_;
        skipBlanks();
        if (take('}'))
            return true;
        for (;;) {
            if (at_ == end_ || *at_ != '"' || !readString())
                return false;
            skipBlanks();
            if (!take(':'))
                return false;
            skipBlanks();
            if (!readValue(depth, kept, holdsPage))
                return false;
            skipBlanks();
            if (take('}'))
                return true;
            if (!take(','))
                return false;
            skipBlanks();
        }
    }

    bool readString() {
        ++at_;
        while (at_ != end_) {
            const auto byte = static_cast<unsigned char>(*at_);
            if (byte == '"') {
                ++at_;
                return true;
            }
            if (byte < 0x20)
                return false;
            if (byte == '\\') {
                if (!readEscape())
                    return false;
            } else if (byte >= 0x80) {
                if (!readUtf8())
                    return false;
            } else {
                ++at_;
            }
        }
        return false;
    }

    bool readEscape() {
        ++at_;
        if (at_ == end_)
            return false;
        const char escaped = *at_++;
        if (std::string_view("\"\\/bfnrt").find(escaped) != std::string_view::npos)
            return true;
        if (escaped != 'u' || end_ - at_ < 4)
            return false;
        unsigned code = 0;
        for (int digit = 0; digit < 4; ++digit, ++at_) {
            const char c = *at_;
            const int value = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (value < 0)
                return false;
            code = code * 16 + unsigned(value);
        }
        // Halves of surrogate pairs are left to the parser, which knows how it takes them.
        return code < 0xD800 || code > 0xDFFF;
    }

    /// One character of two to four bytes in strict UTF-8 (no overlong forms, no surrogates,
    /// nothing above U+10FFFF).
    bool readUtf8() {
        const auto lead = static_cast<unsigned char>(*at_);
        int following = 0;
        unsigned code = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            following = 1;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            following = 2;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            following = 3;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (end_ - at_ <= following)
            return false;
        for (int index = 1; index <= following; ++index) {
            const auto byte = static_cast<unsigned char>(at_[index]);
            if ((byte & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (byte & 0x3F);
        }
        const unsigned smallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < smallest[following] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        // Noncharacters are left to the parser too.
        if ((code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE)
            return false;
        at_ += following + 1;
        return true;
    }

    bool readNumber() {
        const char* start = at_;
        take('-');
        if (take('0')) {
        } else if (!readDigits()) {
            return false;
        }
        if (take('.') && !readDigits())
            return false;
        if (take('e') || take('E')) {
            if (!take('+'))
                take('-');
            const char* exponent = at_;
            if (!readDigits() || at_ - exponent > 2)
                return false;
        }
        return at_ - start <= maximumNumberLength;
    }

    bool readDigits() {
        const char* start = at_;
        while (at_ != end_ && *at_ >= '0' && *at_ <= '9')
            ++at_;
        return at_ != start;
    }

    bool readWord(std::string_view word) {
        if (std::string_view(at_, size_t(end_ - at_)).substr(0, word.size()) != word)
            return false;
        at_ += word.size();
        return true;
    }

    void skipBlanks() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\t' || *at_ == '\n' || *at_ == '\r'))
            ++at_;
    }

    bool take(char expected) {
        if (at_ == end_ || *at_ != expected)
            return false;
        ++at_;
        return true;
    }

    const char* const begin_;
    const char* at_;
    const char* const end_;
    const ListBounds bounds_;
    const bool notesPage_;
    std::vector<std::pair<qsizetype, qsizetype>> cuts_;
    qsizetype elementsLeftOut_ = 0;
    std::vector<JSONListCut::PageList> pageLists_;
};

} // namespace

std::optional<JSONListCut::Cut> JSONListCut::of(const QByteArray& text, const ListBounds& bounds) {
    ListReader reader(text,
                      {std::max<qsizetype>(bounds.page, 0), std::max<qsizetype>(bounds.nested, 0)});
    if (!reader.readDocument() || reader.cuts().empty())
        return std::nullopt;
    Cut cut;
    cut.elementsLeftOut = reader.elementsLeftOut();
    qsizetype from = 0;
    for (const auto& [first, last] : reader.cuts()) {
        cut.text.append(text.constData() + from, first - from);
        from = last;
    }
    cut.text.append(text.constData() + from, text.size() - from);
    return cut;
}

std::optional<std::vector<JSONListCut::PageList>> JSONListCut::pageListsOf(const QByteArray& text) {
    ListReader reader(text, ListBounds::everyList(std::numeric_limits<qsizetype>::max()), true);
    if (!reader.readDocument())
        return std::nullopt;
    return std::move(reader.pageLists());
}

} // namespace net
