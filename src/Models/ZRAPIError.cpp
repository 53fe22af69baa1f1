/*
 * Builds one error value from a title, a service body or a session layer error. The last two share
 * readBody, which takes title, code and details from the first entry of "errors". Each title
 * passes through setTitle, which keeps the bytes behind what() in step with it.
 */
#include "Models/ZRAPIError.h"

#include "Extensions/Localizable.h"
#include "platform/coding/JSONInteger.h"
#include "platform/foundation/PercentEncoding.h"

#include <QJsonArray>

#include <algorithm>

namespace ferrolin {

ZRAPIError::ZRAPIError() {
    setTitle(Localizable::apiErrorDefaultMessage());
}

ZRAPIError::ZRAPIError(const QString& errorTitle) {
    setTitle(errorTitle);
}

ZRAPIError::ZRAPIError(const QJsonObject& json) {
    readBody(json);
}

ZRAPIError::ZRAPIError(const QJsonObject& json, int status, const QString& path) {
    readBody(json);
    // Status and fatality must be set after readBody, which resets both.
    status_ = status;
    isFatal_ = isFatalFor(status, path);
}

ZRAPIError::ZRAPIError(const net::NetworkError& error) {
    // Wrapping the error in a body of the service's shape sends it through the same reader, so a
    // code of -999 ends up in code_, where cancelled() looks for it.
    QJsonObject first{{u"title"_qs, error.description}, {u"code"_qs, error.code}};
    readBody(QJsonObject{{u"errors"_qs, QJsonArray{first}}});
    networkError_ = error;
}

const ZRAPIError& ZRAPIError::incorrectRequestError() {
    static const ZRAPIError error(DefaultErrorMessages::incorrectRequestParams());
    return error;
}

const ZRAPIError& ZRAPIError::incorrectResponseError() {
    static const ZRAPIError error(DefaultErrorMessages::incorrectResponseType());
    return error;
}

const ZRAPIError& ZRAPIError::noProgramsFoundError() {
    static const ZRAPIError error(u"No programs found"_qs);
    return error;
}

ZRAPIError ZRAPIError::unknownError() {
    return ZRAPIError(u"Unknown error"_qs);
}

void ZRAPIError::readBody(const QJsonObject& json) {
    status_ = -1;
    isFatal_.reset();
    const QJsonValue errors = json.value(u"errors"_qs);
    // A value that is no array gives an empty list here; the test below still has to ask for
    // emptiness, because all_of is true for an empty list.
    const QJsonArray list = errors.toArray();
    const bool allObjects =
        std::all_of(list.begin(), list.end(), [](const QJsonValue& e) { return e.isObject(); });
    // One entry that is no object rejects the whole body: [{"title": "A"}, 3] gives the default
    // message and leaves the code at -1.
    if (!errors.isArray() || list.isEmpty() || !allObjects) {
        setTitle(Localizable::apiErrorDefaultMessage());
        return;
    }
    const QJsonObject first = list.first().toObject();

    std::optional<QString> title;
    if (first.value(u"title"_qs).isString())
        title = foundation::PercentEncoding::removing(first.value(u"title"_qs).toString());
    // "Not%20found" is shown as "Not found"; a title that is missing, no text or badly escaped
    // gives the default message.
    setTitle(title ? *title : Localizable::apiErrorDefaultMessage());

    // Only a JSON number without a fraction that fits an int is a code; "12" is not.
    if (const std::optional<int> code = coding::JSONInteger::readInt(first.value(u"code"_qs)))
        code_ = *code;

    const QJsonValue detail = first.value(u"detail"_qs);
    if (detail.isArray()) {
        std::vector<QVariantMap> objects;
        bool allObjects = true;
        for (const QJsonValue& element : detail.toArray()) {
            allObjects = allObjects && element.isObject();
            objects.push_back(element.toObject().toVariantMap());
        }
        // An empty array leaves the flag true, so the details are then an empty list rather than
        // absent.
        if (allObjects)
            details_ = std::move(objects);
    }
}

void ZRAPIError::setTitle(const QString& title) {
    title_ = title;
    // what() returns a bare pointer, so the bytes have to live as long as the error does.
    whatText_ = title.toUtf8();
}

// An expired session on an ordinary endpoint ends the session; a rejected sign-in, and a
// forbidden profile change, are ordinary failures. The test is a plain substring test.
bool ZRAPIError::isFatalFor(int status, const QString& path) {
    const auto contains = [&path](const char16_t* word) {
        return path.contains(QString::fromUtf16(word), Qt::CaseSensitive);
    };
    // A 401 on "/profiles/7" is fatal while a 403 there is not; on "/sessions" neither is.
    if (status == 401)
        return !contains(u"sessions") && !contains(u"authentications");
    if (status == 403)
        return !contains(u"sessions") && !contains(u"authentications") && !contains(u"profiles");
    return false;
}

} // namespace ferrolin
