// Why a JSON value could not be decoded into a typed value, and where in the document.
//
// Two texts tell of one failure: the localized description, a plain sentence that a person may
// read (a value that is not there, or one that is not in the correct format), and `what()`,
// the coding path with the decoder's own words, for the developer's log only.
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
    /// The sentence by which the failure is known to a person; it names no path and no type.
    QString localizedDescription() const { return localizedDescription(kind_); }
    /// The sentence of a failure of `kind`: "... it is missing." for a member or value that is
    /// not there, "... it isn’t in the correct format." for one of the wrong type or shape.
    /// The latter is also that of data that is no JSON at all.
    static QString localizedDescription(Kind kind);

    const char* what() const noexcept override { return whatText_.constData(); }

private:
    Kind kind_;
    CodingPath codingPath_;
    QString debugDescription_;
    QByteArray whatText_;
};

} // namespace coding
