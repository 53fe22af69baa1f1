// Lists cut in an answer's text before it is parsed: the first byte gives the lengths the lists
// are cut to (its low three bits the page's, the next three every other list's), the rest is the
// text. A cut text must come only from a text the parser takes whole, and parse to what the
// whole text parses to with its lists cut after (BoundedAnswer), having left out as much.
#include "API/BoundedAnswer.h"
#include "platform/net/JSONListCut.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

std::optional<QJsonValue> parsed(const QByteArray& text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    if (size == 0)
        return 0;
    const net::ListBounds bounds{data[0] % 8, (data[0] >> 3) % 8};
    const QByteArray text = fuzz::bytes(data + 1, size - 1);
    const std::optional<net::JSONListCut::Cut> cut = net::JSONListCut::of(text, bounds);
    if (!cut)
        return 0;
    const std::optional<QJsonValue> whole = parsed(text);
    fuzz::check(whole.has_value(), "only a text the parser takes is cut");
    const std::optional<QJsonValue> kept = parsed(cut->text);
    fuzz::check(kept.has_value(), "a cut text parses");
    qsizetype leftOut = 0;
    fuzz::check(*kept == ferrolin::BoundedAnswer::of(*whole, bounds, &leftOut),
                "a cut text parses to the whole text cut after parsing");
    fuzz::check(cut->elementsLeftOut == leftOut, "a cut text left out as much as the cut after");
    return 0;
}
