/*
 * Turns a request body into fields, choosing the reader by content type: a multipart form with a
 * boundary goes through readMultipart(), anything else is tried as JSON. Both ways fill the same
 * FormFields, so a caller need not know which was sent. urlEncodedItems() stands apart and works
 * on any text written as a query.
 */
#include "tools/test-service/FormFields.h"
#include "tools/test-service/TestService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>

namespace testservice {
namespace {

// The boundary of a "multipart/form-data; boundary=..." content type, "" for any other type.
QByteArray boundaryOf(const std::string& contentType) {
    static const QRegularExpression boundary(
        QStringLiteral("^multipart/form-data;.*boundary=\"?([^\";]+)\"?"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = boundary.match(QString::fromStdString(contentType));
    return match.hasMatch() ? match.captured(1).toUtf8() : QByteArray();
}

// The value of `attribute` ("name", "filename") in a part's Content-Disposition header.
QByteArray dispositionAttribute(const QByteArray& headers, const QByteArray& attribute) {
    // The character before the attribute matters: without it, "name" would also match inside
    // filename="a.jpg".
    const QRegularExpression pattern(
        QStringLiteral("[; ]%1=\"([^\"]*)\"").arg(QString::fromLatin1(attribute)),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(headers));
    return match.hasMatch() ? match.captured(1).toUtf8() : QByteArray();
}

void readMultipart(const QByteArray& body, const QByteArray& boundary, FormFields& fields) {
    const QByteArray delimiter = "--" + boundary;
    qsizetype start = body.indexOf(delimiter);
    // At the top of each round, start is at a delimiter; a round reads one part and moves on to
    // the next delimiter.
    while (start >= 0) {
        start += delimiter.size();
        if (body.mid(start, 2) == "--")
            return; // the closing delimiter
        const qsizetype next = body.indexOf("\r\n" + delimiter, start);
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", start);
        // A header end beyond the next delimiter belongs to a later part, so this one has no
        // complete headers.
        if (next < 0 || headersEnd < 0 || headersEnd > next)
            return; // cut off: what was read so far stays
        const QByteArray headers = body.mid(start, headersEnd - start);
        // Skips the 4 bytes of "\r\n\r\n" and stops before the line break that belongs to the next
        // delimiter, so binary content keeps its exact bytes.
        const QByteArray content = body.mid(headersEnd + 4, next - headersEnd - 4);
        const QByteArray name = dispositionAttribute(headers, "name");
        // A part with an empty filename falls through and is read as a text field.
        if (!dispositionAttribute(headers, "filename").isEmpty()) {
            fields.files[name.toStdString()] = content;
        } else if (name.endsWith("[]")) {
            const QString listName = QString::fromUtf8(name.chopped(2));
            // A missing value reads as an empty array, so the first "name[]" part starts the list
            // and later ones extend it.
            QJsonArray list = fields.values.value(listName).toArray();
            list.append(QString::fromUtf8(content));
            fields.values.insert(listName, list);
        } else if (!name.isEmpty()) {
            fields.values.insert(QString::fromUtf8(name), QString::fromUtf8(content));
        }
        start = next + 2;
    }
}

std::string decodeFormText(std::string text) {
    // Pluses go first, so that a %2B decoded afterwards stays a plus.
    std::replace(text.begin(), text.end(), '+', ' ');
    return QByteArray::fromPercentEncoding(QByteArray::fromStdString(text)).toStdString();
}

} // namespace

FormFields FormFields::of(const RecordedRequest& request) {
    FormFields fields;
    const QByteArray body = QByteArray::fromStdString(request.body);
    if (const QByteArray boundary = boundaryOf(request.header("content-type")); !boundary.isEmpty())
        readMultipart(body, boundary, fields);
    else
        fields.values = QJsonDocument::fromJson(body).object();
    return fields;
}

std::multimap<std::string, std::string> FormFields::urlEncodedItems(const std::string& text) {
    std::multimap<std::string, std::string> items;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string item = text.substr(start, end - start);
        // After the last item this passes the text's size, which ends the loop.
        start = end + 1;
        if (item.empty())
            continue;
        // Split before decoding, so an encoded separator stays inside its value: "a=1%262" gives
        // "a" and "1&2".
        const size_t equals = item.find('=');
        if (equals == std::string::npos)
            items.emplace(decodeFormText(item), std::string());
        else
            items.emplace(decodeFormText(item.substr(0, equals)),
                          decodeFormText(item.substr(equals + 1)));
    }
    return items;
}

} // namespace testservice
