// The fields a client sent in a request's body, read as the service reads them: a JSON object's
// members, or the parts of a multipart form (a post with a picture sends its fields that way,
// lists as repeated "name[]" parts). Files stay as their bytes under their part's name.
#pragma once

#include <QByteArray>
#include <QJsonObject>

#include <map>
#include <string>

namespace testservice {

struct RecordedRequest;

struct FormFields {
    /// The fields as JSON: a multipart form's texts as strings, its "name[]" parts as one
    /// array under "name". Empty when the body is neither JSON nor a multipart form.
    QJsonObject values;
    /// The files of a multipart form by part name.
    std::map<std::string, QByteArray> files;

    static FormFields of(const RecordedRequest& request);
};

} // namespace testservice
