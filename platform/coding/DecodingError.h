// Why a JSON value could not be decoded into a typed value, and where in the document.
#pragma once

#include "platform/coding/CodingKey.h"

#include <QByteArray>
#include <QString>

#include <exception>

namespace coding {

class DecodingError : public std::exception {
public:
    enum class Kind {
        typeMismatch,  ///< the value has another JSON type than the one asked for
        valueNotFound, ///< the value is null where a value is required
        keyNotFound,   ///< a required member is missing
        dataCorrupted, ///< the value has the right type but is not valid (a bad date or id)
    };

    DecodingError(Kind kind, CodingPath codingPath, QString debugDescription);

    Kind kind() const { return kind_; }
    const CodingPath& codingPath() const { return codingPath_; }
    const QString& debugDescription() const { return debugDescription_; }
    /// The coding path joined with ".", e.g. "feed.Index 2.id".
    QString pathText() const;

    const char* what() const noexcept override { return whatText_.constData(); }

private:
    Kind kind_;
    CodingPath codingPath_;
    QString debugDescription_;
    QByteArray whatText_;
};

} // namespace coding
