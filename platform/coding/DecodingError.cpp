/*
 * Builds the two texts of a decoding failure: the log text once, on construction, and the reader's
 * sentence on request, from the kind alone.
 */
#include "platform/coding/DecodingError.h"

#include <QStringList>

namespace coding {

DecodingError::DecodingError(Kind kind, CodingPath codingPath, QString debugDescription)
    : kind_(kind), codingPath_(std::move(codingPath)),
      debugDescription_(std::move(debugDescription)) {
    // Stored as a member because what() returns a pointer into it. At the root the path is empty,
    // so the text starts with ": ".
    whatText_ = (pathText() + u": "_qs + debugDescription_).toUtf8();
}

QString DecodingError::localizedDescription(Kind kind) {
    switch (kind) {
    case Kind::keyNotFound:
    case Kind::valueNotFound:
        return u"The data couldn\u2019t be read because it is missing."_qs;
    case Kind::typeMismatch:
    case Kind::dataCorrupted:
        break;
    }
    return u"The data couldn\u2019t be read because it isn\u2019t in the correct format."_qs;
}

QString DecodingError::pathText() const {
    QStringList keys;
    for (const CodingKey& key : codingPath_)
        keys << key.stringValue;
    return keys.join(u'.');
}

} // namespace coding
