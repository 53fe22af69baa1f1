// Lists cut in an answer's text before it is parsed: the first byte is the length each list is
// cut to (0-7), the rest the text. A cut text must come only from a text the parser takes whole,
// and parse to what the whole text parses to with its lists cut after (BoundedAnswer).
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
    const qsizetype maximum = data[0] % 8;
    const QByteArray text = fuzz::bytes(data + 1, size - 1);
    const std::optional<QByteArray> cut = net::JSONListCut::of(text, maximum);
    if (!cut)
        return 0;
    const std::optional<QJsonValue> whole = parsed(text);
    fuzz::check(whole.has_value(), "only a text the parser takes is cut");
    const std::optional<QJsonValue> kept = parsed(*cut);
    fuzz::check(kept.has_value(), "a cut text parses");
    fuzz::check(*kept == ferrolin::BoundedAnswer::of(*whole, maximum),
                "a cut text parses to the whole text cut after parsing");
    return 0;
}
