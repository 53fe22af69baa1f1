#include "platform/coding/DecodingError.h"

#include <QStringList>

namespace coding {

DecodingError::DecodingError(Kind kind, CodingPath codingPath, QString debugDescription)
    : kind_(kind), codingPath_(std::move(codingPath)),
      debugDescription_(std::move(debugDescription)) {
    whatText_ = (pathText() + u": "_qs + debugDescription_).toUtf8();
}

QString DecodingError::pathText() const {
    QStringList keys;
    for (const CodingKey& key : codingPath_)
        keys << key.stringValue;
    return keys.join(u'.');
}

} // namespace coding
