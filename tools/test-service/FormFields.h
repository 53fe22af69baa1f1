// The fields a client sent in a request's body, read as the service reads them: a JSON object's
// members, or the parts of a multipart form (a post with a picture sends its fields that way,
// lists as repeated "name[]" parts). Files stay as their bytes under their part's name. A web
// page's form sends its fields URL-encoded, as a query is written.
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
    /// The items of a query or a URL-encoded form ("a=1&b=x+y"), split on '&' and the first '=',
    /// then decoded as servers decode forms: '+' is a space and %XX a byte.
    static std::multimap<std::string, std::string> urlEncodedItems(const std::string& text);
};

} // namespace testservice
