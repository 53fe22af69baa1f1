// Checks a response and parses its JSON body.
//
// A response passes when its status is acceptable (200-299 unless changed) and, when it has
// a body, that body has an acceptable content type and parses as a JSON object or array. An
// empty body passes with no object. A response with an unacceptable status fails with
// badServerResponse, and still hands over its body parsed when it is JSON, so callers can read
// the service's error message.
//
// A serializer may be told how many elements of a body's lists to keep (ListBounds): the lists
// are then cut in the text before it is parsed (JSONListCut), so a body listing far more than
// that is never built whole. What a cut leaves out is logged, once for the body. When the bounds
// choose which of the page's elements are read, the page is read an element at a time
// (PageElements) and only those chosen are parsed with the rest of the body.
#pragma once

#include "platform/net/HTTPResponse.h"
#include "platform/net/ListBounds.h"
#include "platform/net/NetworkError.h"

#include <QJsonValue>
#include <QSet>
#include <QString>
#include <optional>

namespace net {

class JSONResponseSerializer {
public:
    struct Result {
        std::optional<QJsonValue> responseObject;
        std::optional<NetworkError> error;
    };

    JSONResponseSerializer();

    void setAcceptableStatusCodes(int first, int last);
    bool isAcceptableStatus(int statusCode) const;
    const QSet<QString>& acceptableContentTypes() const { return acceptableContentTypes_; }
    void setAcceptableContentTypes(QSet<QString> types);
    void addAcceptableContentType(const QString& type);
    /// The lists of a parsed body keep the first elements `bounds` allows; none (the default)
    /// keeps every element.
    void setListBounds(std::optional<ListBounds> bounds) { listBounds_ = bounds; }

    Result serialize(const HTTPResponse& response) const;

private:
    std::optional<NetworkError> validationError(const HTTPResponse& response) const;

    int firstAcceptableStatus_ = 200;
    int lastAcceptableStatus_ = 299;
    QSet<QString> acceptableContentTypes_;
    std::optional<ListBounds> listBounds_;
};

} // namespace net
