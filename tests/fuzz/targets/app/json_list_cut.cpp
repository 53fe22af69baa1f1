// Lists cut in an answer's text before it is parsed: the first byte gives the lengths the lists
// are cut to (its low three bits the page's, the next three every other list's), the rest is the
// text. A cut text must come only from a text the parser takes whole, and parse to what the
// whole text parses to with its lists cut after (BoundedAnswer), having left out as much. Then
// every other element of the page's lists is chosen in the cut text: the text chosen must parse
// to the whole text cut, without the elements passed over.
#include "API/BoundedAnswer.h"
#include "platform/net/JSONListCut.h"
#include "platform/net/PageElements.h"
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

void keepEveryOther(net::PageElements& elements) {
    for (bool keeps = true; elements.next(); keeps = !keeps) {
        if (keeps)
            elements.keep();
    }
}

QJsonArray everyOther(const QJsonArray& list) {
    QJsonArray kept;
    for (qsizetype index = 0; index < list.size(); index += 2)
        kept.append(list.at(index));
    return kept;
}

/// `answer` with every other element of its page's lists, as `keepEveryOther` chooses them.
QJsonValue chosenEveryOther(const QJsonValue& answer) {
    if (answer.isArray())
        return everyOther(answer.toArray());
    QJsonObject object = answer.toObject();
    for (auto member = object.begin(); member != object.end(); ++member) {
        if (member.value().isArray())
            member.value() = everyOther(member.value().toArray());
    }
    return object;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    if (size == 0)
        return 0;
    const net::ListBounds bounds{data[0] % 8, (data[0] >> 3) % 8};
    const QByteArray text = fuzz::bytes(data + 1, size - 1);
    const std::optional<net::JSONListCut::Cut> cut = net::JSONListCut::of(text, bounds);
    if (cut) {
        const std::optional<QJsonValue> whole = parsed(text);
        fuzz::check(whole.has_value(), "only a text the parser takes is cut");
        const std::optional<QJsonValue> kept = parsed(cut->text);
        fuzz::check(kept.has_value(), "a cut text parses");
        qsizetype leftOut = 0;
        fuzz::check(*kept == ferrolin::BoundedAnswer::of(*whole, bounds, &leftOut),
                    "a cut text parses to the whole text cut after parsing");
        fuzz::check(cut->elementsLeftOut == leftOut,
                    "a cut text left out as much as the cut after");
    }
    const std::optional<QByteArray> chosen =
        net::PageElements::chosen(cut ? cut->text : text, &keepEveryOther);
    if (!chosen)
        return 0;
    const std::optional<QJsonValue> whole = parsed(text);
    fuzz::check(whole.has_value(), "only a text the parser takes has its page chosen");
    const std::optional<QJsonValue> read = parsed(*chosen);
    fuzz::check(read.has_value(), "a chosen text parses");
    fuzz::check(*read == chosenEveryOther(ferrolin::BoundedAnswer::of(*whole, bounds)),
                "a chosen text parses to the whole text cut, with only the elements chosen");
    return 0;
}
