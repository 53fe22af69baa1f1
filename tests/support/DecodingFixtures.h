// Small pieces that tests of typed JSON decoding share: a document from text, and an element
// that decodes its "id".
#pragma once

#include "platform/coding/Decoder.h"

#include <QJsonDocument>

namespace testsupport {

/// The parsed object or array of `json`.
inline QJsonValue parseJson(const char* json) {
    const QJsonDocument document = QJsonDocument::fromJson(json);
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

struct IdElement {
    qint64 id = 0;
    static IdElement decode(const coding::Decoder& d) {
        return IdElement{d.decode<qint64>(u"id"_qs)};
    }
};

} // namespace testsupport
